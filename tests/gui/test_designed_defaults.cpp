// The designed forms, as uic builds them, start with the default settings: what Designer
// shows is what a new run starts from.
#include "exercise_settings.h"
#include "table.h"
#include "voices.h"

#include "ui_quil_ex.h"
#include "ui_quil_main.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QMainWindow>
#include <QtTest>

// Builds each designed form on a bare Qt window and compares its check boxes and menu marks with
// the default values in the code. No window class of the program takes part, so the states read
// are those setupUi leaves. Both slots work alike: a local table pairs a control with its expected
// default, and a loop checks the rows. A default changed in the code but not in the form, or the
// reverse, fails here.
class TestDesignedDefaults : public QObject {
    Q_OBJECT

private slots:
    void selectionDialogBoxes() {
        // The dialog owns the controls that setupUi creates; the form only points to them, so the
        // dialog must outlive their use.
        QDialog dialog;
        Ui::TfSelectEx form;
        form.setupUi(&dialog);
        // The expected values have two sources: the selection holds the verb groups, moods, forms
        // and genders, while ExTenses answers for a tense within its mood.
        const quil::TSelection& d = quil::DefaultSettings.Selection();
        const quil::TTenseChoice& t = quil::DefaultSettings.ExTenses;
        // A box is checked only if it has a row here, so a new one in the form needs its own.
        const struct {
            QCheckBox* Box;
            bool Default;
        } boxes[] = {
            {form.cbRegular, d.Regular},
            {form.cbIrregular, d.Irregular},
            {form.cbSemiIrregular, d.SemiIrregular},
            {form.cbInd, d.ExInd},
            {form.cbSubj, d.ExSubj},
            {form.cbImp, d.ExImp},
            {form.cbPart, d.ExPart},
            {form.cbAff, d.ExAff},
            {form.cbNeg, d.ExNeg},
            {form.cbMasc, d.ExMasc},
            {form.cbFem, d.ExFem},
            {form.cbIndPresent, t.Allowed(quil::TMood::Indicative, quil::TTense::Present)},
            {form.cbIndImperfect, t.Allowed(quil::TMood::Indicative, quil::TTense::Imperfect)},
            {form.cbIndPreterite, t.Allowed(quil::TMood::Indicative, quil::TTense::Preterite)},
            {form.cbIndFuture, t.Allowed(quil::TMood::Indicative, quil::TTense::Future)},
            {form.cbIndConditional, t.Allowed(quil::TMood::Indicative, quil::TTense::Conditional)},
            {form.cbSubjPresent, t.Allowed(quil::TMood::Subjunctive, quil::TTense::Present)},
            {form.cbSubjImperfect, t.Allowed(quil::TMood::Subjunctive, quil::TTense::Imperfect)},
            {form.cbPartGerund, t.Allowed(quil::TMood::Participle, quil::TTense::Gerund)},
            {form.cbPartPastParticiple,
             t.Allowed(quil::TMood::Participle, quil::TTense::PastParticiple)}};
        for (const auto& b : boxes) {
            // The first mismatch ends the slot, and the object name in the message tells which box
            // it was.
            QVERIFY2(b.Box->isChecked() == b.Default, qPrintable(b.Box->objectName()));
        }
    }

    // Every mark of the Options menu that a defaults value holds, for the exercise, the
    // table's display and the voice; "Use imperative pronouns" stands for the first two.
    void exerciseMarksOfTheMenu() {
        QMainWindow window;
        Ui::TfQuillora form;
        form.setupUi(&window);
        const quil::TExerciseSettings& ex = quil::DefaultSettings;
        const quil::TTableOptions& table = quil::DefaultTableOptions;
        using quil::speech::DefaultVoice;
        using quil::speech::Voice;
        // The pronoun mark has two rows, so the exercise and table defaults must agree: were one
        // true and the other false, one row would fail whatever the form shows. The voice rows
        // compare one value with each voice, so at most one of the two marks is expected to be
        // set.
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
                     {form.mOptionsDisplayConjColorSame, table.ColorSame},
                     {form.mOptionsSpeechVoiceSpain, DefaultVoice == Voice::Spain},
                     {form.mOptionsSpeechVoiceLatin, DefaultVoice == Voice::LatinAmerica}};
        for (const auto& m : marks) {
            // Asked first because a mark that cannot be checked would stay unchecked and still
            // match a default of false.
            QVERIFY2(m.Mark->isCheckable(), qPrintable(m.Mark->objectName()));
            QVERIFY2(m.Mark->isChecked() == m.Default, qPrintable(m.Mark->objectName()));
        }
    }
};

QTEST_MAIN(TestDesignedDefaults)
#include "test_designed_defaults.moc"
