/*
 * Implements the surroundings in which the window tests run: dialogs that answer from queues, a
 * temporary data folder as working directory, a temporary home, and helpers that act on the
 * windows as a learner would. SetUp installs the dialogs and writes the standard verbs before a
 * window is opened, and TearDown undoes this in the reverse direction. The dialog handler, the
 * working directory, the environment variables and the wish for the other windows are all state of
 * the whole process, so whatever sets one must also put it back.
 */
#include "gui_fixture.h"

#include "quil_ex.h"
#include "quil_main.h"
#include "windows.h"

#include "question.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

FakeDialogs::FakeDialogs() {
    quil::ui::SetDialogHandler(this);
}
// The handler is a bare pointer to this object, so it is taken out before the object goes.
FakeDialogs::~FakeDialogs() {
    quil::ui::SetDialogHandler(nullptr);
}

void FakeDialogs::DescribedMessage(const QString& caption, const QString& text,
                                   quil::ui::MessageKind kind, const QString& description) {
    Message(caption, text, kind);
    // Message has just appended the entry, so the last one is the one to complete; Message must go
    // on appending exactly one.
    Messages.back().Description = description;
}

void FakeDialogs::Message(const QString& caption, const QString& text, quil::ui::MessageKind kind) {
    Messages.append({caption, text, kind});
}

QString FakeDialogs::Input(const QString& caption, const QString& prompt, const QString& preset,
                           const QStringList& completions) {
    Inputs.append({caption, prompt, preset, completions});
    // With no answer queued the preset comes back unchanged. Each queued answer serves one box.
    return Answers.isEmpty() ? preset : Answers.takeFirst();
}

QString FakeDialogs::SaveFileName(const QString&, const QString& proposed, const QString&) {
    SaveProposals.append(proposed);
    // A null string stands for a cancelled dialog; the proposed path is recorded either way.
    return SaveAnswers.isEmpty() ? QString() : SaveAnswers.takeFirst();
}

bool FakeDialogs::Confirm(const QString& caption, const QString& text, const QString& yes,
                          const QString& no) {
    Questions.append({caption, text, yes, no});
    // The emptiness test must come first, since takeFirst needs a list with something in it.
    return !ConfirmAnswers.isEmpty() && ConfirmAnswers.takeFirst();
}

// The old working directory is noted in the initializer, before the body changes it.
FixtureData::FixtureData() : previous_(QDir::currentPath()) {
    QDir(dir_.path()).mkpath("verbs");
    QDir::setCurrent(dir_.path());
}

FixtureData::~FixtureData() {
    // The process leaves the folder here, before the QTemporaryDir member removes it after this
    // body.
    QDir::setCurrent(previous_);
}

void FixtureData::Write(const QString& relativePath, const QByteArray& content) {
    QString path = dir_.filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(content);
    }
}

void FixtureData::Remove(const QString& relativePath) {
    QFile::remove(dir_.filePath(relativePath));
}

namespace {

// A conjugation file from its 51 values in table order.
QByteArray ConjFile(const QStringList& v) {
    static const char* sections[] = {"indicative_present",     "indicative_imperfect",
                                     "indicative_preterite",   "indicative_future",
                                     "indicative_conditional", "subjunctive_present",
                                     "subjunctive_imperfect"};
    static const char* keys[] = {"P11", "P12", "P13", "P21", "P22", "P23"};
    QString s = "[infinitive]\nP00=" + v[0] + "\n[gerund]\nP00=" + v[1] +
                "\n[past_participle]\nP00=" + v[2] + "\n[imperative]\n";
    for (int k = 0; k < 6; ++k) {
        s += QString(keys[k]) + "=" + v[3 + k] + "\n";
    }
    for (int t = 0; t < 7; ++t) {
        s += QString("[") + sections[t] + "]\n";
        for (int k = 0; k < 6; ++k) {
            // Tense t and person k are at 9 + t * 6 + k: the subjunctive present (t = 5), third
            // person singular (k = 2), is value 41. WriteStandard changes single forms by the same
            // sum, so the order of sections must not change.
            s += QString(keys[k]) + "=" + v[9 + t * 6 + k] + "\n";
        }
    }
    return s.toUtf8();
}

// Gives the 51 values of a regular -ar verb, with "--" between stem and ending. An imperative
// holds two forms with a comma between them, the second with the ending of the subjunctive
// present; the first person singular has none and is "n/a". The 42 endings follow the order of the
// sections in ConjFile, six to a tense.
QStringList Regular(const QString& st) {
    QStringList v = {st + "--ar",
                     st + "--ando",
                     st + "--ado",
                     "n/a",
                     st + "--a," + st + "--es",
                     st + "--e," + st + "--e",
                     st + "--emos," + st + "--emos",
                     st + "--ad," + st + "--éis",
                     st + "--en," + st + "--en"};
    const char* endings[] = {"o",      "as",    "a",      "amos",  "áis",    "an",    "aba",
                             "abas",   "aba",   "ábamos", "abais", "aban",   "é",     "aste",
                             "ó",      "amos",  "asteis", "aron",  "aré",    "arás",  "ará",
                             "aremos", "aréis", "arán",   "aría",  "arías",  "aría",  "aríamos",
                             "aríais", "arían", "e",      "es",    "e",      "emos",  "éis",
                             "en",     "ara",   "aras",   "ara",   "áramos", "arais", "aran"};
    for (const char* e : endings) {
        v << st + "--" + QString::fromUtf8(e);
    }
    return v;
}

} // namespace

void FixtureData::WriteStandard() {
    // Names are padded to 15 characters so that the class letter is the 16th. hablar and buscar
    // get only their line here; conjugation files are written for the other four.
    Write("verbs.txt", QString("amar           T to love\n"
                               "buscar         s to look for\n"
                               "estar          I to be\n"
                               "explicar       S to explain\n"
                               "hablar         R to speak\n"
                               "pensar         I to think\n")
                           .toUtf8());
    Write("verbs/amar.ini", ConjFile(Regular("am")));

    // Before e the stem explic becomes expliqu: in the imperative forms with e, in the first
    // person of the preterite (9 + 12) and in the whole subjunctive present (from 9 + 30). Forms
    // with a or o keep the regular stem.
    QStringList explicar = Regular("explic");
    explicar[3 + 1] = "explic--a,expliqu+--es";
    explicar[3 + 2] = "expliqu+--e,expliqu+--e";
    explicar[3 + 3] = "expliqu+--emos,expliqu+--emos";
    explicar[3 + 4] = "explic--ad,expliqu+--éis";
    explicar[3 + 5] = "expliqu+--en,expliqu+--en";
    explicar[9 + 12] = "expliqu+--é";
    for (int k = 0; k < 6; ++k) {
        explicar[9 + 30 + k].replace("explic--", "expliqu+--");
    }
    Write("verbs/explicar.ini", ConjFile(explicar));

    QStringList estar = Regular("est");
    // In the present only persons 0, 1, 2 and 5 change; the first and second person plural stay as
    // Regular made them. The preterite is replaced in all six persons.
    estar[9 + 0] = "est$--oy";
    estar[9 + 1] = "est$--ás";
    estar[9 + 2] = "est$--á";
    estar[9 + 5] = "est$--án";
    const char* pret[] = {"e", "iste", "o", "imos", "isteis", "ieron"};
    for (int k = 0; k < 6; ++k) {
        estar[9 + 12 + k] = "est-uv$--" + QString::fromUtf8(pret[k]);
    }
    Write("verbs/estar.ini", ConjFile(estar));

    QStringList pensar = Regular("p-ens");
    // The stem changes in the three singular persons and the third plural, in both present tenses:
    // "p-ens--o" becomes "p-iens#--o". Persons 3 and 4 keep p-ens, and the imperatives below
    // follow the same pattern.
    for (int k : {0, 1, 2, 5}) {
        pensar[9 + k].replace("p-ens--", "p-iens#--");
        pensar[9 + 30 + k].replace("p-ens--", "p-iens#--");
    }
    pensar[3 + 1] = "p-iens#--a,p-iens#--es";
    pensar[3 + 2] = "p-iens#--e,p-iens#--e";
    pensar[3 + 5] = "p-iens#--en,p-iens#--en";
    Write("verbs/pensar.ini", ConjFile(pensar));
}

TempHome::TempHome(bool setXdg) {
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
        // A null array marks a variable that was not set, which the destructor must tell from one
        // set to an empty value. All three are saved before the first is changed.
        saved_.append({name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray()});
    }
    qputenv("HOME", dir_.path().toLocal8Bit());
    if (setXdg) {
        qputenv("XDG_DATA_HOME", dir_.filePath(".local/share").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", dir_.filePath(".config").toLocal8Bit());
    } else {
        // They are removed explicitly, since the environment the tests run in may have them set.
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }
}

TempHome::~TempHome() {
    for (const auto& [name, value] : saved_) {
        if (value.isNull()) {
            qunsetenv(name.constData());
        } else {
            qputenv(name.constData(), value);
        }
    }
}

QStringList TempHome::Entries() const {
    QStringList entries;
    QDirIterator it(dir_.path(),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        entries << QDir(dir_.path()).relativeFilePath(it.next());
    }
    entries.sort();
    return entries;
}

namespace {

bool otherWindowsWanted = false; // by MakeOtherWindows, until TearDown

} // namespace

void WindowTest::SetUp() {
    dialogs = std::make_unique<FakeDialogs>();
    data = std::make_unique<FixtureData>();
    data->WriteStandard();
}

void WindowTest::TearDown() {
    otherWindowsWanted = false;
    quil::ui::DeleteWindows();
    main.reset();
    data.reset();
    dialogs.reset();
}

namespace {

void MakeThem() {
    quil::ui::NeedConj();
    quil::ui::NeedSelectEx();
    quil::ui::NeedHelp();
}

} // namespace

void WindowTest::MakeOtherWindows() {
    // The wish is noted even when there is no main window yet; OpenMain then makes the windows.
    otherWindowsWanted = true;
    if (fQuillora()) {
        MakeThem();
    }
}

std::unique_ptr<TfQuillora> OpenMain(std::uint64_t seed) {
    auto w = std::make_unique<TfQuillora>();
    if (otherWindowsWanted) {
        MakeThem();
    }
    w->show();
    // A timeout only warns, since Activate can send the activation event without the window
    // system's help.
    if (!QTest::qWaitForWindowActive(w.get())) {
        qWarning("main window not active");
    }
    // Seeding comes after showing and waiting, so that nothing drawn meanwhile can shift the
    // questions that follow.
    w->Exercise().Seed(seed);
    return w;
}

void Activate(QWidget* w) {
    QEvent e(QEvent::WindowActivate);
    // sendEvent returns after the window has handled the event, so a test can check the result on
    // the next line.
    QApplication::sendEvent(w, &e);
}

void Click(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton);
}

void StartExercise(TfQuillora& w, int n) {
    // The number is set first because the activation starts the exercise.
    w.Exercise().SetNQuestions(n);
    Activate(&w);
}

void Answer(TfQuillora& w, const QString& typed) {
    Find<QLineEdit>(w, "edAnswer")->setText(typed);
    Click(Find<QPushButton>(w, "btAnswer"));
}

QString Expected(const TfQuillora& w) {
    return QString::fromStdString(w.Exercise().ExpectedAnswer());
}

QString Rate(QString dotted) {
    return dotted.replace('.', QLocale::system().decimalPoint());
}

QString Counts(TfQuillora& w) {
    return Find<QLineEdit>(w, "edQuestion")->text() + "/" +
           Find<QLineEdit>(w, "edCorrect")->text() + "/" + Find<QLineEdit>(w, "edFalse")->text() +
           "/" + Find<QLineEdit>(w, "edSuccess")->text();
}

QColor TextColor(QLineEdit* ed) {
    return ed->palette().color(QPalette::Text);
}
QColor BackColor(QLineEdit* ed) {
    return ed->palette().color(QPalette::Base);
}
// Asks the application's palette rather than the box's own, so comparisons hold under any desktop
// theme.
QColor NormalText(QLineEdit* ed) {
    return QApplication::palette(ed).color(QPalette::Text);
}
QColor NormalBack(QLineEdit* ed) {
    return QApplication::palette(ed).color(QPalette::Base);
}

// Call it before opening the dialog: the timer of 0 ms fires once the dialog's own event loop
// runs. Keep the returned guard until the dialog has closed, as dropping it cancels both timers.
std::unique_ptr<QObject> WhileSelectionOpen(const std::function<void()>& fn) {
    auto guard = std::make_unique<QObject>();
    QTimer::singleShot(0, guard.get(), fn);
    // Never let a test hang on a dialog that did not close.
    QTimer::singleShot(5000, guard.get(), [] {
        if (fSelectEx()->isVisible()) {
            fSelectEx()->done(QDialog::Rejected);
        }
    });
    return guard;
}

// Returns null for an unknown name, where Find would end the run.
QCheckBox* SelectBox(const char* name) {
    return fSelectEx()->findChild<QCheckBox*>(name);
}
QPushButton* SelectButton(const char* name) {
    return fSelectEx()->findChild<QPushButton*>(name);
}

void MainWindowTest::initTestCase() {
    QApplication::setApplicationName("Quillora");
}

void MainWindowTest::init() {
    SetUp();
    // Needed before each test, because TearDown clears the wish.
    MakeOtherWindows();
}

void MainWindowTest::cleanup() {
    TearDown();
}
