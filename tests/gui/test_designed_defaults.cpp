// The designed forms, as uic builds them, start with the default settings: what Designer
// shows is what a new run starts from.
#include "exercise_settings.h"

#include "ui_quil_ex.h"
#include "ui_quil_main.h"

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
                     {form.cbFem, d.Fem}};
        for (const auto& b : boxes) {
            QVERIFY2(b.Box->isChecked() == b.Default, qPrintable(b.Box->objectName()));
        }
        const quil::TTenseChoice& t = quil::DefaultSettings.Tenses;
        const struct {
            QCheckBox* Box;
            bool Default;
        } tenses[] = {{form.cbIndPresent, t[4][1]},        {form.cbIndImperfect, t[4][2]},
                      {form.cbIndPreterite, t[4][3]},      {form.cbIndFuture, t[4][4]},
                      {form.cbIndConditional, t[4][5]},    {form.cbSubjPresent, t[5][1]},
                      {form.cbSubjImperfect, t[5][2]},     {form.cbPartGerund, t[2][1]},
                      {form.cbPartPastParticiple, t[2][2]}};
        for (const auto& b : tenses) {
            QVERIFY2(b.Box->isChecked() == b.Default, qPrintable(b.Box->objectName()));
        }
    }

    void exerciseMarksOfTheMenu() {
        QMainWindow window;
        Ui::TfQuillora form;
        form.setupUi(&window);
        QCOMPARE(form.mOptionsUseImpPron->isChecked(), quil::DefaultSettings.UseImpPron);
        QCOMPARE(form.mOptionsDisplayExNoInd->isChecked(), quil::DefaultSettings.NoInd);
        QCOMPARE(form.mOptionsDisplayExNoAff->isChecked(), quil::DefaultSettings.NoAff);
        QCOMPARE(form.mOptionsAcceptSe->isChecked(), quil::DefaultSettings.AcceptSe);
        QCOMPARE(form.mOptionsNoVosotros->isChecked(), quil::DefaultSettings.NoVosotros);
    }
};

QTEST_MAIN(TestDesignedDefaults)
#include "test_designed_defaults.moc"
