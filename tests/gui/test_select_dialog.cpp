// The exercise selection dialog: selection buttons, OK's group check, Cancel's restore,
// and the tense boxes beside the eleven.
#include "design.h"
#include "gui_fixture.h"
#include "quil_ex.h"

#include "question.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Non-owning view of the dialog held by the test class: init() sets it and cleanup() clears it.
// The free helpers and the captureless lambdas in the tests use it without a null check, so they
// may run only between those two.
TfSelectEx* selectEx = nullptr; // the dialog under test

// The order is a contract. Index i here is character i of the state strings, entry i of the
// captions and of SavedStates. Indices 0 to 2 are the verbs, 3 to 6 the moods, 7 and 8 the forms,
// 9 and 10 the genders.
const char* const BoxNames[11] = {"cbRegular", "cbIrregular", "cbSemiIrregular", "cbInd", "cbSubj",
                                  "cbImp",     "cbPart",      "cbAff",           "cbNeg", "cbMasc",
                                  "cbFem"};

// Looks the box up by its object name among all descendants of the dialog. findChild gives null
// when nothing matches and the callers use the result directly, so a name must match the dialog's
// exactly.
QCheckBox* Box(const char* name) {
    return selectEx->findChild<QCheckBox*>(name);
}
QPushButton* Button(const char* name) {
    return selectEx->findChild<QPushButton*>(name);
}

// The eleven states as a string of 0 and 1 in the order of BoxNames.
QString States() {
    QString s;
    for (const char* name : BoxNames) {
        s += Box(name)->isChecked() ? '1' : '0';
    }
    return s;
}

// Needs at least eleven characters; whatever is not '1' unchecks the box. It goes through
// setChecked rather than a mouse click, so it also works before the dialog is shown.
void SetStates(const QString& states) {
    for (int i = 0; i < 11; ++i) {
        Box(BoxNames[i])->setChecked(states[i] == '1');
    }
}

// Read in the order of BoxNames: the three verb classes, indicative and subjunctive on, imperative
// and participle off, affirmative on, negative off, masculine on, feminine off.
const QString Defaults = "11111001010";

// The tense boxes, their captions and the mood and tense they stand for.
const struct {
    // The row order gives the positions in the tense strings: 0 to 4 indicative, 5 and 6
    // subjunctive, 7 and 8 participle. The imperative has no row because it has no box to choose
    // from.
    const char* Name;
    const char* Caption;
    quil::TMood Mood;
    quil::TTense Tense;
} TenseBoxes[9] = {
    {"cbIndPresent", " Present", quil::TMood::Indicative, quil::TTense::Present},
    {"cbIndImperfect", " Imperfect", quil::TMood::Indicative, quil::TTense::Imperfect},
    {"cbIndPreterite", " Preterite", quil::TMood::Indicative, quil::TTense::Preterite},
    {"cbIndFuture", " Future", quil::TMood::Indicative, quil::TTense::Future},
    {"cbIndConditional", " Conditional", quil::TMood::Indicative, quil::TTense::Conditional},
    {"cbSubjPresent", " Present", quil::TMood::Subjunctive, quil::TTense::Present},
    {"cbSubjImperfect", " Imperfect", quil::TMood::Subjunctive, quil::TTense::Imperfect},
    {"cbPartGerund", " Gerund", quil::TMood::Participle, quil::TTense::Gerund},
    {"cbPartPastParticiple", " Past participle", quil::TMood::Participle,
     quil::TTense::PastParticiple},
};

// Reads the check mark and not the enabled state, so a greyed box that is still checked counts as
// '1'.
QString TenseStates() {
    QString s;
    for (const auto& t : TenseBoxes) {
        s += Box(t.Name)->isChecked() ? '1' : '0';
    }
    return s;
}

// Takes nine characters in the order of TenseBoxes. setChecked also changes disabled boxes, which
// a click would not; the participle tenses are greyed under the defaults, so the tests depend on
// this.
void SetTenseStates(const QString& states) {
    for (int i = 0; i < 9; ++i) {
        Box(TenseBoxes[i].Name)->setChecked(states[i] == '1');
    }
}

// Every check box of the dialog: the eleven, then the tenses.
QList<QCheckBox*> AllBoxes() {
    QList<QCheckBox*> boxes;
    for (const char* name : BoxNames) {
        boxes << Box(name);
    }
    for (const auto& t : TenseBoxes) {
        boxes << Box(t.Name);
    }
    return boxes;
}

} // namespace

// Qt Test calls init() and cleanup() around each test function, and around each row of a
// data-driven one. Every run therefore starts from a newly built dialog, and no test depends on
// the selection another one left.
class TestSelectDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<TfSelectEx> dialog;
    // Collects the message boxes raised during a test in Messages, where the tests read their
    // caption, text and kind.
    std::unique_ptr<FakeDialogs> dialogs;

private slots:
    // The fake is in place before the dialog is built, and selectEx is set last, when there is a
    // dialog to point to.
    void init() {
        dialogs = std::make_unique<FakeDialogs>();
        dialog = std::make_unique<TfSelectEx>();
        selectEx = dialog.get();
    }
    // Tears down in the reverse order of init(), so the fake outlives the dialog.
    void cleanup() {
        dialog.reset();
        dialogs.reset();
        selectEx = nullptr;
    }

    void startsWithTheDefaultsAndTheDesignedCaptions() {
        QCOMPARE(States(), Defaults);
        // The result stays empty until the dialog has been left; OK then makes it "ok" and Cancel
        // "cancel".
        QCOMPARE(selectEx->SelectResult, std::string());
        QCOMPARE(selectEx->windowTitle(), QString("Conjugation of Spanish verbs in -ar"));
        const char* captions[11] = {" Regular verbs", " Irregular verbs", " Semi-irregular verbs",
                                    " Indicative",    " Subjunctive",     " Imperative",
                                    " Participle",    " Affirmative",     " Negative",
                                    " Masculine",     " Feminine"};
        for (int i = 0; i < 11; ++i) {
            QCOMPARE(Box(BoxNames[i])->text(), QString(captions[i]));
        }
        for (const char* heading : {"stVerbs", "stMood", "stForm", "stGender"}) {
            QVERIFY(selectEx->findChild<QLabel*>(heading)->font().bold());
        }
        QVERIFY(Button("btOK")->font().bold());
        QVERIFY(!Button("btCancel")->font().bold());
    }

    // A font wider than the designer's must not cut the captions nor push a box into
    // its neighbour or out of the dialog.
    void captionsAreNotClipped() {
        // Gathers boxes, labels and buttons in one list so that each can be compared with all the
        // others. The dialog is not shown here, so the geometry tested is the one it has after
        // construction.
        QList<QWidget*> shown;
        for (QCheckBox* b : AllBoxes()) {
            shown << b;
        }
        for (QLabel* l : selectEx->findChildren<QLabel*>()) {
            shown << l;
        }
        for (QPushButton* b : selectEx->findChildren<QPushButton*>()) {
            shown << b;
        }
        for (const QWidget* w : shown) {
            // The byte array must be a variable of its own: name points into its buffer and is
            // used by the checks in the rest of this pass.
            const QByteArray nameBytes = w->objectName().toUtf8();
            const char* name = nameBytes.constData();
            // A button's hint holds a minimum width of the style; its caption must fit.
            if (const auto* b = qobject_cast<const QPushButton*>(w)) {
                // Strictly less, so the caption leaves at least one pixel of the button free.
                QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) < b->width(), name);
            } else {
                // For a check box the hint counts the indicator and its gap as well as the text,
                // so comparing with the text width alone would be too lenient.
                QVERIFY2(w->width() >= w->sizeHint().width(), name);
            }
            // Inside the designed area, which scrolls when the screen is smaller.
            QVERIFY2(w->geometry().right() < w->parentWidget()->width(), name);
            // QRect::bottom() is y + height - 1, hence the strict comparison: a widget at y 0 with
            // height 20 has bottom 19 and just fits a parent of height 20.
            QVERIFY2(w->geometry().bottom() < w->parentWidget()->height(), name);
            // Geometries are relative to the parent, so this comparison has meaning for widgets
            // that share one. Rectangles that merely touch do not intersect and pass.
            for (const QWidget* other : shown) {
                QVERIFY2(w == other || !w->geometry().intersects(other->geometry()),
                         qPrintable(w->objectName() + " " + other->objectName()));
            }
        }
        // The width may grow beyond the designed one to make room for wider captions, while the
        // height must match exactly.
        QVERIFY(Box("cbRegular")->parentWidget()->width() >= quil::ui::Dp(888));
        QCOMPARE(Box("cbRegular")->parentWidget()->height(), quil::ui::Dp(551));
    }

    // The grown dialog keeps the designed places of the eleven boxes and the buttons.
    void theDesignedControlsKeepTheirPlaces() {
        const struct {
            const char* Name;
            int X, Y;
        } places[] = {
            {"cbRegular", 32, 56},  {"cbIrregular", 275, 56}, {"cbSemiIrregular", 533, 56},
            {"cbInd", 32, 136},     {"cbSubj", 275, 136},     {"cbImp", 533, 136},
            {"cbPart", 784, 136},   {"cbAff", 32, 220},       {"cbNeg", 275, 220},
            {"cbMasc", 32, 304},    {"cbFem", 275, 304},      {"btDefaults", 16, 360},
            {"btAll", 176, 360},    {"btNone", 336, 360},     {"btOK", 686, 360},
            {"btCancel", 789, 360}, {"stVerbs", 16, 16},      {"stGender", 16, 272}};
        for (const auto& p : places) {
            // Looked up as a plain QWidget so that one table can hold boxes, buttons and labels
            // together.
            const QWidget* w = selectEx->findChild<QWidget*>(p.Name);
            // Stops with the missing name before w->pos() would go through a null pointer.
            QVERIFY2(w, p.Name);
            QCOMPARE(w->pos(), QPoint(quil::ui::Dp(p.X), quil::ui::Dp(p.Y)));
        }
    }

    void tenseBoxesStartCheckedUnderTheirMoods() {
        QCOMPARE(TenseStates(), QString("111111111"));
        QVERIFY(selectEx->findChild<QLabel*>("stTenses")->font().bold());
        QCOMPARE(selectEx->findChild<QLabel*>("stTenses")->text(), QString("Tenses:"));
        for (const auto& t : TenseBoxes) {
            QCOMPARE(Box(t.Name)->text(), QString(t.Caption));
            // A greater y is further down, so the tense boxes must start below the top of the
            // button row.
            QVERIFY2(Box(t.Name)->y() > Button("btOK")->y(), t.Name);
        }
        // Each box read with its row, the two "Present" apart.
        QCOMPARE(Box("cbSubjPresent")->accessibleName(), QString("Subjunctive: Present"));
        QCOMPARE(Box("cbIndPresent")->accessibleName(), QString("Indicative: Present"));
        QCOMPARE(Box("cbPartGerund")->accessibleName(), QString("Participle: Gerund"));
        QVERIFY(selectEx->Tenses() == quil::AllTenses);
        // Unchecked at start, so its tenses are greyed; checking it brings them back.
        QVERIFY(!Box("cbPartGerund")->isEnabled());
        // The indicative is checked by default, so its tenses are enabled from the start, in
        // contrast to the participle's.
        QVERIFY(Box("cbIndFuture")->isEnabled());
        Box("cbPart")->setChecked(true);
        QVERIFY(Box("cbPartGerund")->isEnabled());
        Box("cbInd")->setChecked(false);
        QVERIFY(!Box("cbIndFuture")->isEnabled());
        // Greying a mood's tenses leaves their check marks alone, so the earlier choice is still
        // there when the mood is checked again.
        QVERIFY(Box("cbIndFuture")->isChecked());
    }

    // Clears one box at a time and expects just that tense to be refused. For i = 2 the string is
    // "110111111": the indicative preterite is not allowed and the other eight are. The participle
    // stays unchecked here, yet its tenses must still be reported as allowed, so Tenses() follows
    // the tense boxes and not the mood boxes.
    void tensesReportsEachBox() {
        for (int i = 0; i < 9; ++i) {
            QString states = "111111111";
            states[i] = '0';
            SetTenseStates(states);
            const quil::TTenseChoice t = selectEx->Tenses();
            for (int k = 0; k < 9; ++k) {
                QVERIFY2(t.Allowed(TenseBoxes[k].Mood, TenseBoxes[k].Tense) == (k != i),
                         TenseBoxes[k].Name);
            }
            QVERIFY(t.Allowed(quil::TMood::Imperative, quil::TTense::Imperative)); // its one tense
        }
    }

    // Tab reaches every box and button once; Space checks and unchecks the box it is on.
    void keyboardReachesTheTenses() {
        // Tab skips disabled widgets, so the participle must be checked for its two tense boxes to
        // be reachable.
        Box("cbPart")->setChecked(true);
        selectEx->show();
        // Keyboard focus needs a window that is really on screen; without the wait focusWidget()
        // could still be null below.
        QVERIFY(QTest::qWaitForWindowExposed(selectEx));
        Box("cbRegular")->setFocus();
        QSet<QString> reached;
        // Forty presses are more than the twenty boxes and five buttons, so the focus goes round
        // past its start. The name is recorded before each press, which is how cbRegular gets into
        // the set.
        for (int i = 0; i < 40; ++i) {
            reached << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (QCheckBox* b : AllBoxes()) {
            QVERIFY2(reached.contains(b->objectName()), qPrintable(b->objectName()));
        }
        // The preterite is at index 2 of TenseBoxes, so the first Space gives "110111111" and the
        // second restores the full string.
        Box("cbIndPreterite")->setFocus();
        QTest::keyClick(Box("cbIndPreterite"), Qt::Key_Space);
        QCOMPARE(TenseStates(), QString("110111111"));
        QTest::keyClick(Box("cbIndPreterite"), Qt::Key_Space);
        QCOMPARE(TenseStates(), QString("111111111"));
    }

    // OK is the default button, the one Return presses; Escape and the window manager's
    // close act as Cancel, restoring the states of the opening. The dialog has no border
    // icons of its own.
    void returnIsOkAndEscapeOrCloseIsCancel() {
        QVERIFY(Button("btOK")->isDefault());
        for (const char* name : {"btDefaults", "btAll", "btNone", "btCancel"}) {
            QVERIFY2(!Button(name)->isDefault(), name);
        }
        const Qt::WindowFlags flags = selectEx->windowFlags();
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        QVERIFY(!(flags & Qt::WindowSystemMenuHint));
        QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
        QVERIFY(selectEx->isModal());

        const struct {
            // Label printed when a check fails, since all the ways run in one loop.
            const char* Way;
            // The lambdas capture nothing and read selectEx when they are called, which is after
            // the dialog has been shown.
            std::function<void()> Leave;
            std::string Result;
            bool Kept; // the change made while open
        } ways[] = {
            {"Escape", [] { QTest::keyClick(Box("cbNeg"), Qt::Key_Escape); }, "cancel", false},
            {"close", [] { selectEx->close(); }, "cancel", false},
            {"Return on a box", [] { QTest::keyClick(Box("cbNeg"), Qt::Key_Return); }, "ok", true},
            {"Enter on a box", [] { QTest::keyClick(Box("cbNeg"), Qt::Key_Enter); }, "ok", true},
            {"Return on Cancel",
             [] {
                 // With the focus on Cancel, Return presses that button and not the default one,
                 // so the result must be "cancel".
                 Button("btCancel")->setFocus();
                 QTest::keyClick(Button("btCancel"), Qt::Key_Return);
             },
             "cancel", false},
        };
        for (const auto& way : ways) {
            // The same dialog serves all the ways, and those that end in OK leave cbNeg checked.
            // Without this reset the next Space would uncheck it and the check after it would
            // fail. It comes before show() because the showing records the states that Cancel
            // gives back.
            SetStates(Defaults);
            selectEx->show();
            QVERIFY(QTest::qWaitForWindowExposed(selectEx));
            Box("cbNeg")->setFocus();
            // Makes one visible change after the opening: Kept then tells whether leaving held on
            // to it or restored the unchecked box.
            QTest::keyClick(Box("cbNeg"), Qt::Key_Space);
            QVERIFY(Box("cbNeg")->isChecked());
            way.Leave();
            QVERIFY2(!selectEx->isVisible(), way.Way);
            QVERIFY2(selectEx->SelectResult == way.Result, way.Way);
            QVERIFY2(Box("cbNeg")->isChecked() == way.Kept, way.Way);
        }
        // A refused selection keeps the dialog open under Return too.
        selectEx->show();
        QVERIFY(QTest::qWaitForWindowExposed(selectEx));
        // With all the boxes unchecked OK must refuse, because no verb class is left.
        Click(Button("btNone"));
        // Emptied so that the count of one below covers this refusal alone.
        dialogs->Messages.clear();
        Box("cbNeg")->setFocus();
        QTest::keyClick(Box("cbNeg"), Qt::Key_Return);
        QCOMPARE(dialogs->Messages.size(), 1);
        QVERIFY(selectEx->isVisible());
        // Escape after the refusal still restores the opening. The last way ended in Cancel, so
        // the dialog was opened with the defaults, and these come back in spite of btNone.
        QTest::keyClick(Box("cbNeg"), Qt::Key_Escape);
        QVERIFY(!selectEx->isVisible());
        QCOMPARE(States(), Defaults);
    }

    void selectionButtons_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("after");
        QTest::newRow("defaults after all") << "11111111111"
                                            << "btDefaults" << Defaults;
        QTest::newRow("defaults after none") << "00000000000"
                                             << "btDefaults" << Defaults;
        QTest::newRow("all") << "00100000001"
                             << "btAll"
                             << "11111111111";
        QTest::newRow("none") << "11111111111"
                              << "btNone"
                              << "00000000000";
    }
    void selectionButtons() {
        QFETCH(QString, before);
        QFETCH(QString, button);
        QFETCH(QString, after);
        selectEx->show();
        SetStates(before);
        // The starting tenses differ from the expected ones in each case, so the click has to
        // change something: all checked before btNone, just the imperfect indicative and imperfect
        // subjunctive checked before the other two buttons.
        SetTenseStates(button == "btNone" ? "111111111" : "010000100");
        // The temporary behind qPrintable lives until the end of the full expression, long enough
        // for the lookup inside Button().
        Click(Button(qPrintable(button)));
        QCOMPARE(States(), after);
        // Every tense is a default; "Unselect all" unchecks them all.
        QCOMPARE(TenseStates(), QString(button == "btNone" ? "000000000" : "111111111"));
        // The selection buttons edit the boxes without closing the dialog or checking the groups;
        // even an empty selection raises no message until OK.
        QVERIFY(selectEx->isVisible());
        QVERIFY(dialogs->Messages.isEmpty());
    }

    // Only the first group without a checked box is named; the last box of a group
    // is enough for it.
    void okChecksTheGroupsInOrder_data() {
        // An empty message column means that OK accepts the selection.
        QTest::addColumn<QString>("states");
        QTest::addColumn<QString>("message");
        QTest::newRow("all empty") << "00000000000"
                                   << "You have forgotten to select the verbs!";
        QTest::newRow("no verbs") << "00011111111"
                                  << "You have forgotten to select the verbs!";
        QTest::newRow("no moods") << "11100001111"
                                  << "You have forgotten to select the moods!";
        // Both the forms (indices 7 and 8) and the genders (9 and 10) are empty, but a single
        // message about the forms is expected, as they are checked first.
        QTest::newRow("no forms, no genders") << "11111110000"
                                              << "You have forgotten to select the forms!";
        QTest::newRow("no forms") << "00100010011"
                                  << "You have forgotten to select the forms!";
        QTest::newRow("all but genders") << "11111111100"
                                         << "You have forgotten to select the genders!";
        // The set positions are 2, 6, 8 and 10: semi-irregular, participle, negative and feminine,
        // one for each group.
        QTest::newRow("last box of each group") << "00100010101"
                                                << "";
        QTest::newRow("first box of each group") << "10010001010"
                                                 << "";
    }
    void okChecksTheGroupsInOrder() {
        QFETCH(QString, states);
        QFETCH(QString, message);
        // The tense boxes are left as built, all checked, so the tense check cannot interfere with
        // the group messages tested here.
        selectEx->show();
        SetStates(states);
        Click(Button("btOK"));
        // Whether it accepts or refuses, OK must leave the boxes as the user set them.
        QCOMPARE(States(), states);
        if (message.isEmpty()) {
            QVERIFY(dialogs->Messages.isEmpty());
            QVERIFY(!selectEx->isVisible());
            QCOMPARE(selectEx->result(), int(QDialog::Accepted));
            QCOMPARE(selectEx->SelectResult, std::string("ok"));
        } else {
            QCOMPARE(dialogs->Messages.size(), 1);
            QCOMPARE(dialogs->Messages[0].Caption, QString("Invalid selection"));
            QCOMPARE(dialogs->Messages[0].Text, message);
            QVERIFY(dialogs->Messages[0].Kind == quil::ui::MessageKind::Error);
            QVERIFY(selectEx->isVisible());
            // The dialog is new for each row, so a refused OK must leave the result at its initial
            // empty string.
            QCOMPARE(selectEx->SelectResult, std::string());
        }
    }

    // A chosen mood needs one of its tenses; an unchosen mood needs none. The tenses are
    // looked at after the moods and before the forms.
    void okWantsATenseOfEachChosenMood_data() {
        QTest::addColumn<QString>("states");
        QTest::addColumn<QString>("tenses");
        QTest::addColumn<QString>("message");
        QTest::newRow("no indicative tense")
            << Defaults << "000001111"
            << "You have forgotten to select the tenses of the indicative!";
        QTest::newRow("no subjunctive tense")
            << Defaults << "001000011"
            << "You have forgotten to select the tenses of the subjunctive!";
        QTest::newRow("no participle tense")
            << "11100011010"
            << "111111100"
            << "You have forgotten to select the tenses of the participle!";
        // The indicative and the subjunctive both lack a tense here; just the first in mood order
        // is named.
        QTest::newRow("indicative first")
            << Defaults << "000000000"
            << "You have forgotten to select the tenses of the indicative!";
        QTest::newRow("the moods before the tenses") << "11100000000"
                                                     << "000000000"
                                                     << "You have forgotten to select the moods!";
        // The subjunctive is chosen but positions 5 and 6 are empty, and the forms and genders are
        // empty as well; the tense message has to win.
        QTest::newRow("the tenses before the forms")
            << "11101000000"
            << "111110000"
            << "You have forgotten to select the tenses of the subjunctive!";
        // Of the moods just the indicative is chosen, and its present is enough; the empty
        // subjunctive and participle tenses do not matter.
        QTest::newRow("an unchosen mood needs no tense") << "11110001010"
                                                         << "100000000"
                                                         << "";
        QTest::newRow("the imperative has its one tense") << "11100101010"
                                                          << "000000000"
                                                          << "";
        // The preterite satisfies the indicative, but the defaults also choose the subjunctive,
        // which has no tense left. The next row drops the subjunctive and the same tenses pass.
        QTest::newRow("only the preterite")
            << Defaults << "001000000"
            << "You have forgotten to select the tenses of the subjunctive!";
        QTest::newRow("only the preterite, indicative only") << "11110001010"
                                                             << "001000000"
                                                             << "";
    }
    void okWantsATenseOfEachChosenMood() {
        QFETCH(QString, states);
        QFETCH(QString, tenses);
        QFETCH(QString, message);
        selectEx->show();
        SetStates(states);
        // Some of these boxes are greyed because their mood is unchecked, and they must take their
        // states all the same.
        SetTenseStates(tenses);
        Click(Button("btOK"));
        QCOMPARE(TenseStates(), tenses);
        if (message.isEmpty()) {
            QVERIFY(dialogs->Messages.isEmpty());
            QVERIFY(!selectEx->isVisible());
            QCOMPARE(selectEx->SelectResult, std::string("ok"));
        } else {
            QCOMPARE(dialogs->Messages.size(), 1);
            QCOMPARE(dialogs->Messages[0].Caption, QString("Invalid selection"));
            QCOMPARE(dialogs->Messages[0].Text, message);
            QVERIFY(dialogs->Messages[0].Kind == quil::ui::MessageKind::Error);
            QVERIFY(selectEx->isVisible());
        }
    }

    void cancelGivesBackTheTensesOfTheOpening() {
        // Set before show(), so that this choice, the preterite and the gerund, is what the
        // opening records. The gerund is greyed at that time, so its state must be saved and
        // restored too.
        SetTenseStates("001000010");
        selectEx->show();
        Click(Button("btAll"));
        Click(Button("btCancel"));
        QCOMPARE(TenseStates(), QString("001000010"));
        QCOMPARE(States(), Defaults);
        // After a refused OK too.
        selectEx->show();
        // Unchecks the one indicative tense left, giving "000000010". The indicative is still
        // chosen, so the next OK is refused.
        Click(Box("cbIndPreterite"));
        Click(Button("btOK"));
        QCOMPARE(dialogs->Messages.size(), 1);
        Click(Button("btCancel"));
        QCOMPARE(TenseStates(), QString("001000010"));
    }

    void cancelAfterSelectAllGivesBackTheOpening() {
        selectEx->show();
        // Changes boxes in several groups at once, so restoring a single one would not be enough.
        Click(Button("btAll"));
        Click(Button("btCancel"));
        QVERIFY(!selectEx->isVisible());
        QCOMPARE(States(), Defaults);
        QCOMPARE(selectEx->SelectResult, std::string("cancel"));
        QCOMPARE(selectEx->result(), int(QDialog::Rejected));
    }

    // The message box gives the activation back to the dialog; that must not count
    // as a new opening.
    void cancelAfterARefusedOkGivesBackTheOpening() {
        selectEx->show();
        Click(Box("cbFem"));
        Click(Box("cbImp"));
        Click(Button("btNone"));
        Click(Button("btOK"));
        QCOMPARE(dialogs->Messages.size(), 1);
        // The fake message box never takes the activation away, so the event is sent by hand. If
        // the dialog saved its states again at this point, Cancel would give back the eleven empty
        // boxes left by btNone instead of the defaults.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(selectEx, &activate);
        Click(Button("btCancel"));
        QCOMPARE(States(), Defaults);
        QCOMPARE(selectEx->SelectResult, std::string("cancel"));
    }

    void okWithoutChangeKeepsTheSelection() {
        selectEx->show();
        Click(Button("btOK"));
        QVERIFY(!selectEx->isVisible());
        QCOMPARE(States(), Defaults);
        QCOMPARE(selectEx->SelectResult, std::string("ok"));
    }

    void aLaterShowingStartsWhereThePreviousLeft() {
        selectEx->show();
        Click(Box("cbInd"));
        Click(Box("cbNeg"));
        Click(Button("btOK"));
        // The defaults "11111001010" with position 3 (indicative) switched off and position 8
        // (negative) switched on.
        const QString left = "11101001110";
        QCOMPARE(States(), left);

        selectEx->show();
        QCOMPARE(States(), left);
        // The second showing must have replaced the saved states with the accepted ones, in the
        // order of BoxNames.
        for (int i = 0; i < 11; ++i) {
            QCOMPARE(selectEx->SavedStates[i], left[i] == '1');
        }
        // Cancel now goes back to the second opening; getting the defaults here would mean the
        // states of the first one had been kept.
        Click(Button("btNone"));
        Click(Button("btCancel"));
        QCOMPARE(States(), left);
    }

    // The main window shows it with exec(); the call returns when OK has closed it.
    void execIsModalAndReturnsAfterOk() {
        bool modal = false;
        // exec() blocks, so the clicks are queued first and run from its own event loop. Capturing
        // modal by reference is sound because exec() returns after the lambda has clicked OK.
        QTimer::singleShot(0, selectEx, [&] {
            modal = QApplication::activeModalWidget() == selectEx;
            Click(Box("cbFem"));
            Click(Button("btOK"));
        });
        QCOMPARE(selectEx->exec(), int(QDialog::Accepted));
        // Checked out here since a failing QVERIFY inside the lambda would return from the lambda
        // alone, leaving the dialog open and exec() waiting.
        QVERIFY(modal);
        QVERIFY(Box("cbFem")->isChecked());
    }

    void selectionReportsEachBox() {
        // Flips one box at a time from the defaults, so each is seen in its other state. For i = 0
        // the string becomes "01111001010" and Regular must be false while the other ten keep
        // their values.
        for (int i = 0; i < 11; ++i) {
            QString states = Defaults;
            states[i] = states[i] == '1' ? '0' : '1';
            SetStates(states);
            const quil::TSelection s = selectEx->Selection();
            // Listed in the order of BoxNames so that got[k] can be compared with character k; a
            // swapped pair of fields would show up as a mismatch.
            const bool got[11] = {s.Regular, s.Irregular, s.SemiIrregular, s.ExInd,
                                  s.ExSubj,  s.ExImp,     s.ExPart,        s.ExAff,
                                  s.ExNeg,   s.ExMasc,    s.ExFem};
            for (int k = 0; k < 11; ++k) {
                QVERIFY2(got[k] == (states[k] == '1'), BoxNames[k]);
            }
        }
    }

    void verbClassStringsOfTheCheckedBoxes_data() {
        // The boxes to click after opening. The three verb classes start checked, so each click
        // removes one: clicking cbIrregular leaves the regular and semi-irregular verbs, joined
        // with a plus sign in the expected string.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("classes");
        QTest::newRow("unchanged") << QStringList{} << "ar_all";
        QTest::newRow("regular and semi-irregular")
            << QStringList{"cbIrregular"} << "ar_regall+ar_semirregall";
        QTest::newRow("semi-irregular only")
            << QStringList{"cbRegular", "cbIrregular"} << "ar_semirregall";
        QTest::newRow("irregular only")
            << QStringList{"cbRegular", "cbSemiIrregular"} << "ar_irregall";
    }
    void verbClassStringsOfTheCheckedBoxes() {
        QFETCH(QStringList, clicks);
        QFETCH(QString, classes);
        selectEx->show();
        for (const QString& name : clicks) {
            Click(Box(qPrintable(name)));
        }
        Click(Button("btOK"));
        // Read after OK has closed the dialog: hiding it does not destroy it, so the boxes can
        // still be asked.
        const quil::TSelection s = selectEx->Selection();
        QCOMPARE(QString::fromStdString(
                     quil::VerbClassSelection(s.Regular, s.Irregular, s.SemiIrregular)),
                 classes);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestSelectDialog)
#include "test_select_dialog.moc"
