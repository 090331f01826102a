// The designed forms, as uic builds them, start with the default settings: what Designer
// shows is what a new run starts from.
#include "exercise_settings.h"
#include "table.h"

#include "ui_quil_ex.h"
#include "ui_quil_main.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QMainWindow>
#include <QtTest>

class TestDesignedDefaults : public QObject {
    Q_OBJECT

private slots:
    void selectionDialogBoxes() {
        QDialog dialog;
        Ui::TfSelectEx form;
        form.setupUi(&dialog);
        const quil::TSelection& d = quil::DefaultSettings.Selection;
        const quil::TTenseChoice& t = quil::DefaultSettings.Tenses;
        const struct {
            QCheckBox* Box;
            bool Default;
        } boxes[] = {{form.cbRegular, d.Regular},
                     {form.cbIrregular, d.Irregular},
                     {form.cbSemiIrregular, d.SemiIrregular},
                     {form.cbInd, d.Ind},
                     {form.cbSubj, d.Subj},
                     {form.cbImp, d.Imp},
                     {form.cbPart, d.Part},
                     {form.cbAff, d.Aff},
                     {form.cbNeg, d.Neg},
                     {form.cbMasc, d.Masc},
                     {form.cbFem, d.Fem},
                     {form.cbIndPresent, t[4][1]},
                     {form.cbIndImperfect, t[4][2]},
                     {form.cbIndPreterite, t[4][3]},
                     {form.cbIndFuture, t[4][4]},
                     {form.cbIndConditional, t[4][5]},
                     {form.cbSubjPresent, t[5][1]},
                     {form.cbSubjImperfect, t[5][2]},
                     {form.cbPartGerund, t[2][1]},
                     {form.cbPartPastParticiple, t[2][2]}};
        for (const auto& b : boxes) {
            QVERIFY2(b.Box->isChecked() == b.Default, qPrintable(b.Box->objectName()));
        }
    }

    // Every mark of the Options menu that a defaults value holds, for the exercise and for
    // the table's display; "Use imperative pronouns" stands for both.
    void exerciseMarksOfTheMenu() {
        QMainWindow window;
        Ui::TfQuillora form;
        form.setupUi(&window);
        const quil::TExerciseSettings& ex = quil::DefaultSettings;
        const quil::TTableOptions table;
        const struct {
            QAction* Mark;
            bool Default;
        } marks[] = {{form.mOptionsUseImpPron, ex.UseImpPron},
                     {form.mOptionsDisplayExNoInd, ex.NoInd},
                     {form.mOptionsDisplayExNoAff, ex.NoAff},
                     {form.mOptionsAcceptSe, ex.AcceptSe},
                     {form.mOptionsNoVosotros, ex.NoVosotros},
                     {form.mOptionsUseImpPron, table.UseImpPron},
                     {form.mOptionsDisplayConjSep, table.Sep},
                     {form.mOptionsDisplayConjSep2, table.Sep2},
                     {form.mOptionsDisplayConjColorIrreg, table.ColorIrreg},
                     {form.mOptionsDisplayConjColorSame, table.ColorSame}};
        for (const auto& m : marks) {
            QVERIFY2(m.Mark->isCheckable(), qPrintable(m.Mark->objectName()));
            QVERIFY2(m.Mark->isChecked() == m.Default, qPrintable(m.Mark->objectName()));
        }
    }
};

QTEST_MAIN(TestDesignedDefaults)
#include "test_designed_defaults.moc"
