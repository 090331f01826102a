// The help window: headings, loading of the help files, a missing file.
#include "design.h"
#include "gui_fixture.h"
#include "quil_help.h"

#include <QAccessible>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

#ifdef Q_OS_WIN
#include <winerror.h>
#endif

namespace {

// A plain alias of the window that the test object owns. init() sets it and cleanup() clears it,
// and the helpers below use it without a check, so they may be called only between the two. Being
// at namespace scope, it can also be used in lambdas that capture nothing.
TfHelp* help = nullptr; // the window under test

QString Heading() {
    return help->findChild<QLabel*>("stTitle")->text();
}
QTextEdit* Memo() {
    return help->findChild<QTextEdit*>("memoHelp");
}
QPushButton* Close() {
    return help->findChild<QPushButton*>("btClose");
}

// A help text of numbered lines, longer than the window.
QByteArray LongText() {
    // Each of the 300 lines ends with '\n', the last one too. That final '\n' opens no line in the
    // window, so a comparison with the shown text has to drop one character.
    QByteArray text;
    for (int i = 1; i <= 300; ++i) {
        text += "line " + QByteArray::number(i) + "\n";
    }
    return text;
}

// Shows the long text with the focus on Close, as the window opens.
void ShowLong(FixtureData& data) {
    data.Write("help.txt", LongText());
    help->ShowHelp("help");
    // Keyboard focus belongs to the active window, so the focus is set after the window has become
    // active; the tests read it back through QApplication::focusWidget().
    QVERIFY(QTest::qWaitForWindowActive(help));
    Close()->setFocus();
}
QString Text() {
    return Memo()->toPlainText();
}

const QString GrammarHeading = "Spanish grammar: Conjugation of verbs in -ar.";
const QString AppHeading = "\"Quillora\" application help.";

// The system's own wording for a file that is not there, as Qt reports it.
QString MissingFileMessage() {
#ifdef Q_OS_WIN
    return qt_error_string(ERROR_FILE_NOT_FOUND);
#else
    return qt_error_string(ENOENT);
#endif
}

QByteArray Utf16(const QString& s, bool bigEndian) {
    QByteArray out;
    for (QChar c : s) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        // QByteArray{1, hi} is the constructor taking a size and a character: an array of one
        // byte, to which the second byte is joined as a byte and not added as a number. For 'f'
        // (U+0066) this gives 00 66 in big-endian order and 66 00 in little-endian; zero bytes are
        // kept. No byte order mark is written, the caller puts it in front.
        out += bigEndian ? QByteArray{1, hi} + lo : QByteArray{1, lo} + hi;
    }
    return out;
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<FixtureData> data;
    // Declared after the data, so that it is destroyed first even where cleanup() did not do it.
    std::unique_ptr<TfHelp> window;

private slots:
    // Qt Test calls this before each test function, and before each row of a data-driven one, so
    // no heading, text or file is carried over from one row to the next.
    void init() {
        data = std::make_unique<FixtureData>();
        window = std::make_unique<TfHelp>();
        help = window.get();
    }
    // Runs after a failed test as well. The window goes before the files it was reading from, and
    // the alias is cleared so that it never points to a destroyed window.
    void cleanup() {
        window.reset();
        help = nullptr;
        data.reset();
    }

    void headingAndFileFollowTheTopic_data() {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("heading");
        QTest::newRow("conj") << "conj" << GrammarHeading;
        QTest::newRow("help") << "help" << AppHeading;
        // The topic is compared with regard to case: "Conj" loads Conj.txt but gets the
        // application heading, which "conj" does not.
        QTest::newRow("Conj is another topic") << "Conj" << AppHeading;
        QTest::newRow("any other topic") << "verbs" << AppHeading;
    }
    void headingAndFileFollowTheTopic() {
        QFETCH(QString, topic);
        QFETCH(QString, heading);
        // All four files exist in every row, each with its own name as text, so loading the wrong
        // one shows up in the comparison. conj.txt and Conj.txt have to be two separate files,
        // which needs a file system that tells upper and lower case apart.
        for (const char* name : {"conj", "Conj", "help", "verbs"}) {
            data->Write(QString(name) + ".txt", QByteArray("file ") + name);
        }
        help->ShowHelp(topic);
        QCOMPARE(Heading(), heading);
        QCOMPARE(Text(), "file " + topic);
        QVERIFY(help->isVisible());
        QCOMPARE(help->windowTitle(), QString("Conjugation of Spanish verbs in -ar"));
    }

    void encodingsAndLineEnds_data() {
        // The runs of spaces and the indented second line are there to show that white space
        // survives loading; the accented letters differ in their bytes between UTF-8 and UTF-16.
        const QString text = QString::fromUtf8("Añadir   ñ\n  tú  é\nfin");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8, LF") << text.toUtf8();
        QTest::newRow("UTF-8 BOM, CR LF")
            << QByteArray("\xEF\xBB\xBF") + QString(text).replace("\n", "\r\n").toUtf8();
        QTest::newRow("UTF-16 LE BOM, CR")
            << QByteArray("\xFF\xFE") + Utf16(QString(text).replace("\n", "\r"), false);
        QTest::newRow("UTF-16 BE BOM, CR LF")
            << QByteArray("\xFE\xFF") + Utf16(QString(text).replace("\n", "\r\n"), true);
        // One line end of each kind: CR LF after the first line, CR after the second, LF after the
        // third. The result is still three lines, since CR LF counts once and the last LF opens no
        // fourth line.
        QTest::newRow("mixed line ends, last line ended")
            << QString::fromUtf8("Añadir   ñ\r\n  tú  é\rfin\n").toUtf8();
    }
    void encodingsAndLineEnds() {
        QFETCH(QByteArray, bytes);
        data->Write("help.txt", bytes);
        help->ShowHelp("help");
        QCOMPARE(Text(), QString::fromUtf8("Añadir   ñ\n  tú  é\nfin"));
        // toPlainText() returns '\n' for a line separator inside a block as well as for a new
        // block, so the text alone would not prove that each line is a block of its own. Other
        // tests rely on that when they count lines by blockNumber().
        QCOMPARE(Memo()->document()->blockCount(), 3);
    }

    // A blank line inside the text is kept; only the end of the last line opens none.
    void emptyLinesAreKept() {
        // Four lines, each ended by CR LF: "a", an empty one, "b", an empty one. Joined by '\n'
        // they give "a\n\nb\n", so the '\n' at the end stands for the empty fourth line and not
        // for the end of the third.
        data->Write("help.txt", "a\r\n\r\nb\r\n\r\n");
        help->ShowHelp("help");
        QCOMPARE(Text(), QString("a\n\nb\n"));
    }

    void anEmptyFileLeavesTheTextEmpty() {
        // The window first shows some text, so that the empty result proves the old text was
        // removed and not just that nothing was loaded.
        data->Write("conj.txt", "old text");
        help->ShowHelp("conj");
        data->Write("conj.txt", "");
        help->ShowHelp("conj");
        QCOMPARE(Text(), QString());
        QVERIFY(help->isVisible());
    }

    void aChangedFileIsShownInItsNewState() {
        data->Write("help.txt", "first");
        help->ShowHelp("help");
        QTest::mouseClick(help->findChild<QPushButton*>("btClose"), Qt::LeftButton);
        QVERIFY(!help->isVisible());
        QCOMPARE(Text(), QString("first")); // kept while hidden
        // Same topic, new content: the file has to be read again at each ShowHelp(), not once for
        // each topic.
        data->Write("help.txt", "second");
        help->ShowHelp("help");
        QCOMPARE(Text(), QString("second"));
        QVERIFY(help->isVisible());
    }

    // The same text opened again shows as a new one would: from its start, the caret on
    // its first line, nothing selected.
    void theSameTextOpensAgainAtItsStart() {
        data->Write("help.txt", LongText());
        help->ShowHelp("help");
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QTextCursor c = Memo()->textCursor();
        // Moving from the start with KeepAnchor selects the whole text and leaves the caret at its
        // end. Together with the scrolling checked below, this makes every value compared after
        // the second opening differ from its state before.
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        Memo()->setTextCursor(c);
        Memo()->ensureCursorVisible();
        QVERIFY(Memo()->verticalScrollBar()->value() > 0);
        Close()->click();
        help->ShowHelp("help");
        QCOMPARE(Text(), QString::fromUtf8(LongText()).chopped(1));
        QCOMPARE(Memo()->textCursor().position(), 0);
        QVERIFY(!Memo()->textCursor().hasSelection());
        QCOMPARE(Memo()->verticalScrollBar()->value(), 0);
        QCOMPARE(Memo()->horizontalScrollBar()->value(), 0);
    }

    void switchingTopicsReplacesHeadingAndTextInOneWindow() {
        data->Write("help.txt", "application");
        data->Write("conj.txt", "grammar");
        QWidget other;
        other.show();
        help->ShowHelp("help");
        // Another window takes the activation, so the second ShowHelp() has to bring a help window
        // that is already visible back to the front. Activation arrives through the event loop,
        // hence the QTRY_ comparisons.
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        help->ShowHelp("conj");
        QCOMPARE(Heading(), GrammarHeading);
        QCOMPARE(Text(), QString("grammar"));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(help));
        int helpWindows = 0;
        // topLevelWidgets() lists hidden windows too, so a second help window would be counted
        // even if it were never shown.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            helpWindows += qobject_cast<TfHelp*>(w) != nullptr;
        }
        QCOMPARE(helpWindows, 1);
    }

    void aMissingFileIsReportedAfterHeadingAndTextChanged() {
        data->Write("help.txt", "application");
        help->ShowHelp("help");
        QTest::mouseClick(help->findChild<QPushButton*>("btClose"), Qt::LeftButton);
        QString error;
        // Called directly, ShowHelp() lets the exception out. If it threw nothing, the error would
        // stay empty and the first check below would fail.
        try {
            help->ShowHelp("conj");
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        QVERIFY2(error.contains("conj.txt"), qPrintable(error));
        QVERIFY2(error.contains(MissingFileMessage()), qPrintable(error));
        QCOMPARE(Heading(), GrammarHeading);
        QCOMPARE(Text(), QString());
        // The window was closed before the failed call, and a failure does not open it again.
        QVERIFY(!help->isVisible());

        // Shown already: it stays shown, with the new heading and no text.
        help->ShowHelp("help");
        data->Remove("help.txt");
        // Has to exist before the guarded call, since it collects the message that Guarded() makes
        // of the exception in place of a real dialog.
        FakeDialogs dialogs;
        quil::ui::Guarded([] { help->ShowHelp("help"); });
        QCOMPARE(dialogs.Messages.size(), 1);
        QVERIFY(dialogs.Messages[0].Text.contains("help.txt"));
        QVERIFY(dialogs.Messages[0].Kind == quil::ui::MessageKind::Error);
        QVERIFY(help->isVisible());
        QCOMPARE(Heading(), AppHeading);
        QCOMPARE(Text(), QString());
    }

    // A FIFO would block the window for good and /dev/zero would fill memory: each is
    // refused at once, with the file's name and the reason, after heading and text changed.
    void hostileFilesAreRefusedAtOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("fifo") << "fifo"
                              << "Not a regular file (a named pipe)";
        QTest::newRow("directory") << "directory"
                                   << "Is a directory";
        QTest::newRow("link to /dev/zero") << "zero"
                                           << "Not a regular file (a device)";
        QTest::newRow("oversized") << "oversized"
                                   << "File too large (more than 16 MiB)";
        if (::geteuid() != 0) { // root reads past permissions; the core tests cover it
            QTest::newRow("unreadable") << "unreadable"
                                        << "Permission denied";
        }
    }
    void hostileFilesAreRefusedAtOnce() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        namespace fs = std::filesystem;
        const fs::path file = fs::path(data->Path().toStdString()) / "conj.txt";
        if (kind == "fifo") {
            // Nobody opens the other end of the pipe, so a plain open for reading would wait
            // without end.
            QCOMPARE(::mkfifo(file.c_str(), 0644), 0);
        } else if (kind == "directory") {
            fs::create_directory(file);
        } else if (kind == "zero") {
            fs::create_symlink("/dev/zero", file);
        } else if (kind == "oversized") {
            // resize_file() needs an existing file, and the temporary stream has closed it by the
            // end of this statement. The new size is 16777217 bytes, one more than the 16 MiB
            // allowed.
            std::ofstream(file).put('x');
            fs::resize_file(file, 16 * 1024 * 1024 + 1);
        } else {
            std::ofstream(file) << "grammar";
            fs::permissions(file, fs::perms::none);
        }
        data->Write("help.txt", "application");
        // Shows another topic first, so that the grammar heading and the empty text checked below
        // can only come from the refused call.
        help->ShowHelp("help");
        FakeDialogs dialogs;
        quil::ui::Guarded([] { help->ShowHelp("conj"); });
        QCOMPARE(dialogs.Messages.size(), 1);
        QCOMPARE(dialogs.Messages[0].Text, "Unable to open file \"conj.txt\": " + reason);
        QCOMPARE(dialogs.Messages[0].Kind, quil::ui::MessageKind::Error);
        QCOMPARE(Heading(), GrammarHeading);
        QCOMPARE(Text(), QString());
        QVERIFY(help->isVisible());
    }

    void theTextCanBeSelectedButNotChanged() {
        data->Write("help.txt", "read me");
        help->ShowHelp("help");
        QVERIFY(Memo()->isReadOnly());
        QVERIFY(Memo()->textInteractionFlags() & Qt::TextSelectableByMouse);
        Memo()->setFocus();
        QTest::keyClicks(Memo(), "xyz");
        QTest::keyClick(Memo(), Qt::Key_Backspace);
        QCOMPARE(Text(), QString("read me"));
        Memo()->selectAll();
        QCOMPARE(Memo()->textCursor().selectedText(), QString("read me"));
        // Without the TabFocus bit the text is no tab stop; it can still take the focus by a click
        // or a shortcut.
        QVERIFY(!(Memo()->focusPolicy() & Qt::TabFocus));
    }

    // The tables of the help texts line up when narrow and wide letters, the Spanish ones
    // and the space take the same room; fontconfig does not flag every such font as fixed
    // pitch (Noto Sans Mono), so the advances are measured.
    void theTextHasAFixedWidthFont() {
        const QFont f = Memo()->font();
        const QFontMetricsF metrics(f);
        const qreal width = metrics.horizontalAdvance(QChar('W'));
        QVERIFY(width > 0);
        for (const QChar c : QString::fromUtf8("i ñ")) {
            QVERIFY2(metrics.horizontalAdvance(c) == width,
                     qPrintable(QFontInfo(f).family() + ": '" + c + "'"));
        }
        QCOMPARE(f.pixelSize(), quil::ui::Dp(17));
        QCOMPARE(Memo()->lineWrapMode(), QTextEdit::WidgetWidth);
    }

    // With the focus on Close, the reading keys scroll the text; Close keeps the focus.
    void theReadingKeysScrollWhileCloseHasTheFocus() {
        ShowLong(*data);
        QScrollBar* bar = Memo()->verticalScrollBar();
        // Room for the two page steps: a bar that stopped at its end would move by less than a
        // page. With P for a page step and S for a single step, the table leads through P, 2P,
        // 2P+S, 2P, 2P-S and P-S.
        QVERIFY(bar->maximum() > 2 * bar->pageStep());
        const struct {
            Qt::Key Key;
            Qt::KeyboardModifiers Modifiers;
            int Change; // in single steps, or page steps for a page key
            bool Page;
        } steps[] = {
            {Qt::Key_PageDown, Qt::NoModifier, 1, true},
            {Qt::Key_PageDown, Qt::NoModifier, 1, true},
            {Qt::Key_Down, Qt::NoModifier, 1, false},
            {Qt::Key_Up, Qt::NoModifier, -1, false},
            {Qt::Key_Up, Qt::NoModifier, -1, false},
            {Qt::Key_PageUp, Qt::NoModifier, -1, true},
        };
        for (const auto& step : steps) {
            const int before = bar->value();
            QTest::keyClick(Close(), step.Key, step.Modifiers);
            QCOMPARE(bar->value() - before,
                     step.Change * (step.Page ? bar->pageStep() : bar->singleStep()));
            QCOMPARE(QApplication::focusWidget(), Close());
        }
        QTest::keyClick(Close(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(Close(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(QApplication::focusWidget(), Close());
    }

    // Alt+T gives the text the focus, its caret on the first line shown, so that reading
    // goes on where the learner scrolled; Tab goes back to Close, the only tab stop.
    void altTGivesTheTextTheFocus() {
        ShowLong(*data);
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(Close(), Qt::Key_PageDown);
        }
        const int shownFrom = Memo()->cursorForPosition(QPoint(0, 0)).blockNumber();
        QVERIFY(shownFrom > 10);
        QTest::keyClick(help, Qt::Key_T, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Memo()));
        QCOMPARE(Memo()->textCursor().blockNumber(), shownFrom);
        // cursorRect() is in viewport coordinates, so it is compared with the viewport's own
        // rectangle and not with that of the whole text widget.
        QVERIFY(Memo()->viewport()->rect().contains(Memo()->cursorRect()));
        QTest::keyClick(Memo(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Close());
        QTest::keyClick(Close(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Close());
    }

    void escapeCloses() {
        // Both rounds use the same window: the first Escape hides it and ShowLong() opens it
        // again, with the focus back on Close.
        for (bool inText : {false, true}) {
            ShowLong(*data);
            if (inText) {
                QTest::keyClick(help, Qt::Key_T, Qt::AltModifier);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(!help->isVisible());
        }
    }

    // A screen reader learns where each character is shown, and which character is at a
    // point (a plain-text view answers -1 and puts every character in one place), also
    // after the text scrolled.
    void charactersReportWhereTheyAreShown() {
        ShowLong(*data);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(Memo());
        QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
        QVERIFY(text);
        QCOMPARE(iface->text(QAccessible::Name), QString("Help text"));
        const QString all = text->text(0, text->characterCount());
        QVERIFY(all.startsWith("line 1\nline 2\n"));
        const auto nextLine = [&all](int k) { return static_cast<int>(all.indexOf('\n', k)) + 1; };
        for (int scroll = 0; scroll < 2; ++scroll) {
            const int first = Memo()->cursorForPosition(QPoint(0, 0)).position();
            const int below = nextLine(first);
            for (int k : {first, first + 2, below, nextLine(nextLine(below)) + 4}) {
                const QRect r = text->characterRect(k);
                QVERIFY2(r.isValid(), qPrintable(QString::number(k)));
                QCOMPARE(text->offsetAtPoint(r.center()), k);
            }
            QVERIFY(text->characterRect(below).top() >= text->characterRect(first).bottom());
            QVERIFY(text->characterRect(first + 2).left() > text->characterRect(first).left());
            // The second round repeats the checks one page further down, where a rectangle that
            // left out the scroll position would be wrong.
            QTest::keyClick(Close(), Qt::Key_PageDown);
        }
    }

    // Too small for its design, the window keeps Close in view at its bottom right corner;
    // at its designed size Close is where it was designed.
    void closeStaysInView() {
        ShowLong(*data);
        QApplication::processEvents();
        auto* area = help->findChild<QScrollArea*>("scrollArea");
        const QSize designed(quil::ui::Dp(1298), quil::ui::Dp(710));
        // The branch depends on how much room the screen gives the window. In the design Close
        // ends at 1190 + 94 = 1284 of 1298 across and at 672 + 31 = 703 of 710 down, before
        // scaling by Dp().
        if (help->width() >= designed.width() && help->height() >= designed.height()) {
            QCOMPARE(Close()->parentWidget(), area->widget());
            QCOMPARE(Close()->geometry(), QRect(quil::ui::Dp(1190), quil::ui::Dp(672),
                                                quil::ui::Dp(94), quil::ui::Dp(31)));
        } else {
            // In a small window Close is outside the scroll area, so scrolling cannot move it out
            // of sight, and it must not cover the area either.
            QVERIFY(!area->isAncestorOf(Close()));
            const QRect inWindow(Close()->mapTo(help, QPoint(0, 0)), Close()->size());
            QVERIFY(help->rect().contains(inWindow));
            QVERIFY(!inWindow.intersects(area->geometry()));
        }
        QTest::keyClick(Close(), Qt::Key_Space);
        QVERIFY(!help->isVisible());
    }

    void noBorderIcons() {
        const Qt::WindowFlags flags = help->windowFlags();
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        QVERIFY(!(flags & Qt::WindowSystemMenuHint));
        // This hint combines the minimize and maximize bits, so the check passes only when both
        // are clear.
        QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
    }
};

// Supplies main(), which creates the application and runs the private slots as tests; init(),
// cleanup() and the _data functions are called around them. The .moc file is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestHelpWindow)
#include "test_help_window.moc"
