// The exercise selection dialog: selection buttons, OK's group check, Cancel's restore.
#include "design.h"
#include "gui_fixture.h"
#include "quil_ex.h"

#include "question.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

const char* const BoxNames[11] = {"cbRegular", "cbIrregular", "cbSemiIrregular", "cbInd", "cbSubj",
                                  "cbImp",     "cbPart",      "cbAff",           "cbNeg", "cbMasc",
                                  "cbFem"};

QCheckBox* Box(const char* name) {
    return fSelectEx->findChild<QCheckBox*>(name);
}
QPushButton* Button(const char* name) {
    return fSelectEx->findChild<QPushButton*>(name);
}
void Click(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton);
}

// The eleven states as a string of 0 and 1 in the order of BoxNames.
QString States() {
    QString s;
    for (const char* name : BoxNames) {
        s += Box(name)->isChecked() ? '1' : '0';
    }
    return s;
}

void SetStates(const QString& states) {
    for (int i = 0; i < 11; ++i) {
        Box(BoxNames[i])->setChecked(states[i] == '1');
    }
}

const QString Defaults = "11111001010";

} // namespace

class TestSelectDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<TfSelectEx> dialog;
    std::unique_ptr<FakeDialogs> dialogs;

private slots:
    void init() {
        dialogs = std::make_unique<FakeDialogs>();
        dialog = std::make_unique<TfSelectEx>();
        fSelectEx = dialog.get();
    }
    void cleanup() {
        dialog.reset();
        dialogs.reset();
        fSelectEx = nullptr;
    }

    void startsWithTheDefaultsAndTheDesignedCaptions() {
        QCOMPARE(States(), Defaults);
        QCOMPARE(fSelectEx->SelectResult, std::string());
        QCOMPARE(fSelectEx->windowTitle(), QString("Conjugation of Spanish verbs in -ar"));
        const char* captions[11] = {" Regular verbs", " Irregular verbs", " Semi-irregular verbs",
                                    " Indicative",    " Subjunctive",     " Imperative",
                                    " Participle",    " Affirmative",     " Negative",
                                    " Masculine",     " Feminine"};
        for (int i = 0; i < 11; ++i) {
            QCOMPARE(Box(BoxNames[i])->text(), QString(captions[i]));
        }
        for (const char* heading : {"stVerbs", "stMood", "stForm", "stGender"}) {
            QVERIFY(fSelectEx->findChild<QLabel*>(heading)->font().bold());
        }
        QVERIFY(Button("btOK")->font().bold());
        QVERIFY(!Button("btCancel")->font().bold());
    }

    // A font wider than the designer's must not cut the captions nor push a box into
    // its neighbour or out of the dialog.
    void captionsAreNotClipped() {
        for (const char* name : BoxNames) {
            const QCheckBox* b = Box(name);
            QVERIFY2(b->width() >= b->sizeHint().width(), name);
            QVERIFY2(b->geometry().right() < fSelectEx->width(), name);
            for (const char* other : BoxNames) {
                QVERIFY2(b == Box(other) || !b->geometry().intersects(Box(other)->geometry()),
                         qPrintable(QString("%1 %2").arg(name, other)));
            }
        }
        QVERIFY(fSelectEx->width() >= quil::ui::Dp(888));
        QCOMPARE(fSelectEx->height(), quil::ui::Dp(397));
    }

    void noDefaultButtonNoCloseBox() {
        for (const char* name : {"btDefaults", "btAll", "btNone", "btOK", "btCancel"}) {
            QVERIFY2(!Button(name)->autoDefault() && !Button(name)->isDefault(), name);
        }
        const Qt::WindowFlags flags = fSelectEx->windowFlags();
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        QVERIFY(!(flags & Qt::WindowSystemMenuHint));
        QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
        QVERIFY(fSelectEx->isModal());

        fSelectEx->show();
        QVERIFY(QTest::qWaitForWindowExposed(fSelectEx));
        Button("btOK")->setFocus();
        QTest::keyClick(fSelectEx, Qt::Key_Escape);
        QVERIFY(fSelectEx->isVisible());
        QTest::keyClick(fSelectEx, Qt::Key_Return);
        QVERIFY(fSelectEx->isVisible());
        fSelectEx->close();
        QVERIFY(fSelectEx->isVisible());
        QCOMPARE(fSelectEx->SelectResult, std::string());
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
        fSelectEx->show();
        SetStates(before);
        Click(Button(qPrintable(button)));
        QCOMPARE(States(), after);
        QVERIFY(fSelectEx->isVisible());
        QVERIFY(dialogs->Messages.isEmpty());
    }

    // Only the first group without a checked box is named; the last box of a group
    // is enough for it.
    void okChecksTheGroupsInOrder_data() {
        QTest::addColumn<QString>("states");
        QTest::addColumn<QString>("message");
        QTest::newRow("all empty") << "00000000000"
                                   << "You have forgotten to select the verbs!";
        QTest::newRow("no verbs") << "00011111111"
                                  << "You have forgotten to select the verbs!";
        QTest::newRow("no moods") << "11100001111"
                                  << "You have forgotten to select the moods!";
        QTest::newRow("no forms, no genders") << "11111110000"
                                              << "You have forgotten to select the forms!";
        QTest::newRow("no forms") << "00100010011"
                                  << "You have forgotten to select the forms!";
        QTest::newRow("all but genders") << "11111111100"
                                         << "You have forgotten to select the genders!";
        QTest::newRow("last box of each group") << "00100010101"
                                                << "";
        QTest::newRow("first box of each group") << "10010001010"
                                                 << "";
    }
    void okChecksTheGroupsInOrder() {
        QFETCH(QString, states);
        QFETCH(QString, message);
        fSelectEx->show();
        SetStates(states);
        Click(Button("btOK"));
        QCOMPARE(States(), states);
        if (message.isEmpty()) {
            QVERIFY(dialogs->Messages.isEmpty());
            QVERIFY(!fSelectEx->isVisible());
            QCOMPARE(fSelectEx->result(), int(QDialog::Accepted));
            QCOMPARE(fSelectEx->SelectResult, std::string("ok"));
        } else {
            QCOMPARE(dialogs->Messages.size(), 1);
            QCOMPARE(dialogs->Messages[0].Caption, QString("Invalid selection"));
            QCOMPARE(dialogs->Messages[0].Text, message);
            QVERIFY(dialogs->Messages[0].Kind == quil::ui::MessageKind::Error);
            QVERIFY(fSelectEx->isVisible());
            QCOMPARE(fSelectEx->SelectResult, std::string());
        }
    }

    void cancelAfterSelectAllGivesBackTheOpening() {
        fSelectEx->show();
        Click(Button("btAll"));
        Click(Button("btCancel"));
        QVERIFY(!fSelectEx->isVisible());
        QCOMPARE(States(), Defaults);
        QCOMPARE(fSelectEx->SelectResult, std::string("cancel"));
        QCOMPARE(fSelectEx->result(), int(QDialog::Rejected));
    }

    // The message box gives the activation back to the dialog; that must not count
    // as a new opening.
    void cancelAfterARefusedOkGivesBackTheOpening() {
        fSelectEx->show();
        Click(Box("cbFem"));
        Click(Box("cbImp"));
        Click(Button("btNone"));
        Click(Button("btOK"));
        QCOMPARE(dialogs->Messages.size(), 1);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(fSelectEx, &activate);
        Click(Button("btCancel"));
        QCOMPARE(States(), Defaults);
        QCOMPARE(fSelectEx->SelectResult, std::string("cancel"));
    }

    void okWithoutChangeKeepsTheSelection() {
        fSelectEx->show();
        Click(Button("btOK"));
        QVERIFY(!fSelectEx->isVisible());
        QCOMPARE(States(), Defaults);
        QCOMPARE(fSelectEx->SelectResult, std::string("ok"));
    }

    void aLaterShowingStartsWhereThePreviousLeft() {
        fSelectEx->show();
        Click(Box("cbInd"));
        Click(Box("cbNeg"));
        Click(Button("btOK"));
        const QString left = "11101001110";
        QCOMPARE(States(), left);

        fSelectEx->show();
        QCOMPARE(States(), left);
        for (int i = 0; i < 11; ++i) {
            QCOMPARE(fSelectEx->SavedStates[i], left[i] == '1');
        }
        Click(Button("btNone"));
        Click(Button("btCancel"));
        QCOMPARE(States(), left);
    }

    // The main window shows it with exec(); the call returns when OK has closed it.
    void execIsModalAndReturnsAfterOk() {
        bool modal = false;
        QTimer::singleShot(0, fSelectEx, [&] {
            modal = QApplication::activeModalWidget() == fSelectEx;
            Click(Box("cbFem"));
            Click(Button("btOK"));
        });
        QCOMPARE(fSelectEx->exec(), int(QDialog::Accepted));
        QVERIFY(modal);
        QVERIFY(Box("cbFem")->isChecked());
    }

    void selectionReportsEachBox() {
        for (int i = 0; i < 11; ++i) {
            QString states = Defaults;
            states[i] = states[i] == '1' ? '0' : '1';
            SetStates(states);
            const quil::TSelection s = fSelectEx->Selection();
            const bool got[11] = {s.Regular, s.Irregular, s.SemiIrregular, s.Ind,  s.Subj, s.Imp,
                                  s.Part,    s.Aff,       s.Neg,           s.Masc, s.Fem};
            for (int k = 0; k < 11; ++k) {
                QVERIFY2(got[k] == (states[k] == '1'), BoxNames[k]);
            }
        }
    }

    void verbClassStringsOfTheCheckedBoxes_data() {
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
        fSelectEx->show();
        for (const QString& name : clicks) {
            Click(Box(qPrintable(name)));
        }
        Click(Button("btOK"));
        const quil::TSelection s = fSelectEx->Selection();
        QCOMPARE(QString::fromStdString(
                     quil::VerbClassSelection(s.Regular, s.Irregular, s.SemiIrregular)),
                 classes);
    }
};

QTEST_MAIN(TestSelectDialog)
#include "test_select_dialog.moc"
