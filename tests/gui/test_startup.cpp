// Before the first window: the command line, the program's name and icon for the desktop,
// and the data folder taken when the working directory holds no catalogue.
#include "gui_fixture.h"
#include "quil_conj.h"
#include "quil_ex.h"
#include "quil_help.h"
#include "quil_main.h"
#include "startup.h"
#include "windows.h"

#include "build_info.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Covers what happens before and around the first window. There is no shared fixture: each test
// builds the dialogs, data and windows it needs as locals, and puts back any environment it
// changes.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void everyWindowShowsTheIconAndBelongsToTheDesktopEntry() {
        // Called before any window is built, so that the windows below are made with the name and
        // icon already set.
        quil::ui::SetUpApplication(*qApp);
        QCOMPARE(QGuiApplication::desktopFileName(), QString(quil::AppId));
        QCOMPARE(QCoreApplication::applicationVersion(), QString(quil::ProgramVersion));
        const QList<QSize> sizes = quil::ui::ProgramIcon().availableSizes();
        for (const QSize& s : {QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64)}) {
            QVERIFY2(sizes.contains(s), qPrintable(QString::number(s.width())));
        }
        // Dialogs and data are declared before the windows. Locals are destroyed in reverse order,
        // so both outlive the windows that may use them.
        FakeDialogs dialogs;
        FixtureData data;
        data.WriteStandard();
        TfQuillora main;
        TfConj conj;
        TfSelectEx select;
        TfHelp help;
        // The casts give the braced list a single element type, without which the loop could not
        // deduce one.
        for (QWidget* w : {static_cast<QWidget*>(&main), static_cast<QWidget*>(&conj),
                           static_cast<QWidget*>(&select), static_cast<QWidget*>(&help)}) {
            const QImage shown = w->windowIcon().pixmap(48).toImage();
            // Two null images compare equal, so the comparison below would also pass for windows
            // without an icon if this were not checked first.
            QVERIFY2(!shown.isNull(), w->metaObject()->className());
            QCOMPARE(shown, quil::ui::ProgramIcon().pixmap(48).toImage());
        }
    }

    void theOtherWindowsAreMadeHiddenWhenFirstNeeded() {
        FakeDialogs dialogs;
        FixtureData data;
        data.WriteStandard();
        // The help text is supplied because the test ends by demanding that no message appeared.
        data.Write("help.txt", "Help.\n");
        TfQuillora main;
        QVERIFY(!fConj() && !fSelectEx() && !fHelp());
        TfSelectEx* select = quil::ui::NeedSelectEx();
        QVERIFY(select && !select->isVisible());
        // A second request returns the same window and does not build another.
        QCOMPARE(quil::ui::NeedSelectEx(), select);

        dialogs.Answers << "hablar";
        main.mConjConjClick();
        QVERIFY(fConj() && fConj()->isVisible());
        // Qt ends the program when the last window with this attribute closes. With it off, a
        // table or help window left open does not keep the program running.
        QVERIFY(!fConj()->testAttribute(Qt::WA_QuitOnClose));
        main.mHelpHelpClick();
        QVERIFY(fHelp() && fHelp()->isVisible());
        QVERIFY(!fHelp()->testAttribute(Qt::WA_QuitOnClose));
        QVERIFY(dialogs.Messages.isEmpty());

        quil::ui::DeleteWindows();
        // The accessors must give null after the deletion, not a pointer to a window that is gone.
        // The main window is still alive at this point.
        QVERIFY(!fConj() && !fSelectEx() && !fHelp());
    }

    // The main window owns the others: they go with it, before it, even while one of them
    // is active, and a focus change then reaches none of them.
    void theOtherWindowsGoWithTheMainWindow() {
        FakeDialogs dialogs;
        FixtureData data;
        data.WriteStandard();
        data.Write("help.txt", "Help.\n");
        // Held by pointer so that the test can choose the moment of its destruction.
        auto main = std::make_unique<TfQuillora>();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        QCOMPARE(fQuillora(), main.get());
        dialogs.Answers << "hablar";
        main->mConjConjClick();
        main->mHelpHelpClick();
        // A QPointer turns null when its object is destroyed. This proves the windows are really
        // deleted, which the accessors alone could not show.
        QPointer<QWidget> table = fConj();
        QPointer<QWidget> help = fHelp();
        QPointer<QWidget> select = quil::ui::NeedSelectEx();
        QVERIFY(table && help && select);
        // Makes the table the active window if the platform allows it, so that deleting it brings
        // a focus change in the middle of the destruction.
        table->activateWindow();
        QApplication::processEvents();
        main.reset();
        QVERIFY(!table && !help && !select);
        QVERIFY(!fQuillora() && !fConj() && !fHelp() && !fSelectEx());
        // Delivers events still waiting after the deletion; a handler that reached for one of the
        // dead windows would fail here.
        QApplication::processEvents();
    }

    void theCommandLineTakesOnlyItsOptions() {
        const struct {
            QStringList args;
            bool refused;
        } cases[] = {
            {{"quillora"}, false},
            {{"quillora", "--bogus"}, true},
            {{"quillora", "lesson.txt"}, true},
        };
        for (const auto& c : cases) {
            // CheckCommandLine returns an optional that holds a value when the arguments are
            // refused. The first argument is the program's own name and is accepted, while a plain
            // file name is refused like an unknown option.
            QCOMPARE(quil::ui::CheckCommandLine(c.args).has_value(), c.refused);
        }
    }

    void withoutADisplayTheProgramSaysHowToGiveOne() {
        const struct {
            // With no platform named, either display variable is enough. With xcb only the X
            // display counts, so "wayland-0" alone still leaves it missing. The wayland, offscreen
            // and minimal rows are never reported as missing.
            QString platform, display, wayland;
            bool missing;
        } cases[] = {
            {"", "", "", true},
            {"", ":0", "", false},
            {"", "", "wayland-0", false},
            {"xcb", "", "", true},
            {"xcb", "", "wayland-0", true},
            {"xcb", ":1", "", false},
            {"wayland", "", "", false}, // its default socket may serve
            {"offscreen", "", "", false},
            {"minimal", "", "", false},
        };
        for (const auto& c : cases) {
            // The label joins the three inputs, so a failing row can be recognised, for example
            // "xcb||wayland-0".
            QVERIFY2(quil::ui::DisplayMissing(c.platform, c.display, c.wayland) == c.missing,
                     qPrintable(c.platform + "|" + c.display + "|" + c.wayland));
        }
    }

    void theLearnersCopyServesWhenTheWorkingDirectoryHasNoCatalogue() {
        QTemporaryDir home;
        QDir(home.path()).mkpath("quillora");
        // The file stays empty: its presence is enough for the folder to be chosen.
        QFile f(home.filePath("quillora/verbs.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QTemporaryDir start;
        const QString previous = QDir::currentPath();
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        QDir::setCurrent(start.path());
        quil::ui::FindDataFolder();
        // Copied at once, because the second search below replaces the result. Going through
        // UTF-16 keeps the path independent of the locale's encoding.
        const QString found = QString::fromStdU16String(quil::ui::DataFolder().Folder.u16string());
        // The search may choose another folder but must not move the process there.
        const QString stayed = QDir::currentPath();
        // A working directory with a catalogue of its own is kept.
        QDir::setCurrent(home.filePath("quillora"));
        quil::ui::FindDataFolder();
        const QString kept = QString::fromStdU16String(quil::ui::DataFolder().Folder.u16string());
        // Directory and environment are restored before the comparisons, because a failing
        // QCOMPARE returns from the function and would leave the changes to the tests that follow.
        QDir::setCurrent(previous);
        qunsetenv("XDG_DATA_HOME");
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link.
        QCOMPARE(QDir(found).canonicalPath(), QDir(home.filePath("quillora")).canonicalPath());
        QCOMPARE(QDir(stayed).canonicalPath(), QDir(start.path()).canonicalPath());
        QCOMPARE(QDir(kept).canonicalPath(), QDir(home.filePath("quillora")).canonicalPath());
    }

    // Started in a folder without data, and none elsewhere: the box keeps its text and says
    // which file was looked for, and where, in the order of the search.
    void noDataNamesTheFileAndTheFoldersSearched() {
        QTemporaryDir home;
        QTemporaryDir start;
        const QString previous = QDir::currentPath();
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        QDir::setCurrent(start.path());
        quil::ui::FindDataFolder();
        // The dialogs must be in place before the window, since the message comes from its
        // construction; the window is never shown here.
        FakeDialogs dialogs;
        auto main = std::make_unique<TfQuillora>();
        QDir::setCurrent(previous);
        qunsetenv("XDG_DATA_HOME");
        QCOMPARE(dialogs.Messages.size(), 1);
        const QStringList lines = dialogs.Messages[0].Text.split('\n');
        QCOMPARE(dialogs.Messages[0].Kind, quil::ui::MessageKind::Error);
        // value() gives an empty string for a line that is not there, so a short text fails the
        // comparison instead of reading past the list.
        QCOMPARE(lines.value(0), QString("File not found"));
        QCOMPARE(lines.value(2),
                 QString("Quillora looked for verbs.txt in these folders, in this order:"));
        QCOMPARE(lines.size(), 6);
        QCOMPARE(QDir(lines[3]).canonicalPath(), QDir(start.path()).canonicalPath());
        // Compared as plain text: this folder was never created, and canonicalPath returns an
        // empty string for a path that does not exist.
        QCOMPARE(lines[4], QDir(home.path()).filePath("quillora"));
        // The data installed with the program, beside its folder of binaries.
        QVERIFY2(lines[5].endsWith("quillora"), qPrintable(lines[5]));
        QVERIFY(QDir::isAbsolutePath(lines[5]));
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
