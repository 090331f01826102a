// The conjugation table window: title, cells, colours, choice buttons, shared file.
#include "choice_button.h"
#include "design.h"
#include "gui_fixture.h"
#include "quil_conj.h"

#include "conj_file.h"
#include "grammar.h"
#include "question.h"
#include "verbs.h"

#include <QAccessible>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <utility>
#include <vector>

using namespace quil;

namespace {

// Does not own the window. init() sets it from the unique_ptr of the test class, and the helpers
// below go through it, so they may be called only between init() and cleanup().
TfConj* table = nullptr; // the window under test

// The verb list, read from the current directory in the constructor. It therefore has to be built
// after SetUp(), as init() does.
struct Catalogue {
    TVerbs Verbs;
    int NVerbs = 0;
    Catalogue() { ReadVerbs(std::filesystem::current_path(), Verbs, NVerbs); }
    TVerb Verb(const char* name) const { return FindVerb(name, Verbs, NVerbs); }
    // Goes from the name to the verb and from the verb to its model. The two may be different
    // verbs, and the conjugation file is the one of the model.
    TVerb Model(const char* name) const { return GetModelVerb(Verbs, NVerbs, Verb(name)); }
};

// What the main window's command hands over, without the main window.
void Hand(TfConj* w, const Catalogue& cat, const char* verb) {
    // Sets fields but fills no cell. A test has to call FormActivate(), click a choice button or
    // send an activation event before it reads the table. The form and the gender go back to
    // affirmative and masculine here, while the Opt fields keep what a test gave them.
    w->ConjVerb = cat.Verb(verb);
    w->ConjModel = cat.Model(verb);
    w->ConjIni = LoadConjFile(std::filesystem::current_path(), w->ConjModel.Infinitive);
    w->ConjFormKind = "affirmative";
    w->ConjGender = "masculine";
    w->SetChoiceFonts();
}

// Gives null when the window has no edit box of that name, so tests that go through lists of names
// check the pointer before they use it.
QLineEdit* Edit(const QString& name) {
    return table->findChild<QLineEdit*>(name);
}
QPushButton* Button(const QString& name) {
    return table->findChild<QPushButton*>(name);
}
QString Title() {
    return table->findChild<QLabel*>("stTitle")->text();
}
QColor TextColor(const QString& name) {
    return Edit(name)->palette().color(QPalette::Text);
}

// The colour of a fresh edit box in the window: what clDefault stands for.
QColor NormalColor() {
    // A child of the table, so that it inherits the window's palette. It is deleted on return and
    // does not turn up in a later search for the window's edit boxes.
    QLineEdit probe(table);
    return probe.palette().color(QPalette::Text);
}

// The four choice buttons are bold and checked exactly for the form kind and gender given.
bool ChoiceMarksMatch(const std::string& formKind, const std::string& gender) {
    // Both buttons of a pair are checked, the chosen and the other one, so a mark left on the old
    // choice fails just as a missing mark does.
    const struct {
        const char* Name;
        bool Chosen;
    } choices[] = {{"btAffirmative", formKind == "affirmative"},
                   {"btNegative", formKind == "negative"},
                   {"btMasculine", gender == "masculine"},
                   {"btFeminine", gender == "feminine"}};
    for (const auto& c : choices) {
        QPushButton* b = Button(c.Name);
        if (!b->isCheckable() || b->font().bold() != c.Chosen || b->isChecked() != c.Chosen) {
            // The caller's QVERIFY reports no more than a false result. This line names the button
            // and the state it was found in.
            qWarning("%s: bold %d, checked %d", c.Name, b->font().bold(), b->isChecked());
            return false;
        }
    }
    return true;
}

// Qt keeps the interface in its own cache, so the caller must not delete it.
QAccessibleInterface* Access(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

// The objects o names in a relation of this kind, by object name.
QStringList Related(QObject* o, QAccessible::Relation kind) {
    QStringList names;
    // Asked of a caption with Labelled, this gives the boxes it labels. Asked of a control with
    // Label, it gives its captions.
    for (const auto& [iface, rel] : Access(o)->relations(kind)) {
        if (rel & kind) {
            names << iface->object()->objectName();
        }
    }
    return names;
}

// The views own no text. What they refer to has to outlive the list, as string literals do.
struct Cell {
    QString Name;
    std::string_view Mood, Tense, Number, Person;
};

// Every written cell, named the way the window names its edit boxes.
QList<Cell> AllCells() {
    // These three forms have neither number nor person, hence the dashes.
    QList<Cell> cells = {{"edInfinitive", "infinitive", "infinitive", "-", "-"},
                         {"edGerund", "participle", "gerund", "-", "-"},
                         {"edParticiple", "participle", "past participle", "-", "-"}};
    const struct {
        const char* Code;
        std::string_view Mood, Tense;
    } tenses[] = {
        {"IndPres", "indicative", "present"},     {"IndImpf", "indicative", "imperfect"},
        {"IndPret", "indicative", "preterite"},   {"IndFut", "indicative", "future"},
        {"IndCond", "indicative", "conditional"}, {"SubjPres", "subjunctive", "present"},
        {"SubjImpf", "subjunctive", "imperfect"}, {"Imperative", "imperative", "imperative"}};
    for (const auto& t : tenses) {
        for (int n = 1; n <= 2; ++n) {
            for (int p = 1; p <= 3; ++p) {
                // The imperative has no form for yo. The list therefore holds 3 + 8 * 6 - 1 = 50
                // cells, and tests look at edImperative11 separately.
                if (t.Mood == "imperative" && n == 1 && p == 1) {
                    continue;
                }
                // Number and person are counted from 1 both in the name and in the lookup: n = 2
                // and p = 3 in the preterite give "edIndPret23" with Numbers[2] and Persons[3].
                cells.append({QString("ed%1%2%3").arg(t.Code).arg(n).arg(p), t.Mood, t.Tense,
                              Numbers[n], Persons[p]});
            }
        }
    }
    return cells;
}

} // namespace

// Every test gets a new verb list and a new window from init(), so fields, options and cells
// changed by one test do not reach the next. The window is not shown by init(). Tests that need
// real focus, clicks on a visible window or its geometry show it themselves, while the others fill
// it directly.
class TestConjWindow : public WindowTest {
    Q_OBJECT
    std::unique_ptr<Catalogue> cat;
    // Owns the window that the global pointer refers to.
    std::unique_ptr<TfConj> window;

private slots:
    // SetUp() comes first because the verb list is read from the current directory, and the
    // pointer for the helpers is set last, once the window exists.
    void init() {
        SetUp();
        cat = std::make_unique<Catalogue>();
        window = std::make_unique<TfConj>();
        table = window.get();
    }
    // The window goes before the verb list, and both go before the fixture is torn down.
    void cleanup() {
        window.reset();
        cat.reset();
        TearDown();
    }

    void startsEmptyWithTheDesignedNames() {
        QCOMPARE(table->windowTitle(), QString("Conjugation of Spanish verbs in -ar"));
        QCOMPARE(Title(), QString("Conjugation."));
        // The first caption spelt right; its object name stays the designed one.
        QCOMPARE(table->findChild<QLabel*>("laInfinitve")->text(), QString("Infinitive"));
        for (const Cell& c : AllCells()) {
            // Checked first, because the lines below use the pointer.
            QVERIFY2(Edit(c.Name), qPrintable(c.Name));
            QVERIFY(Edit(c.Name)->text().isEmpty());
            QVERIFY(Edit(c.Name)->isReadOnly());
            // Out of the tab order; a click may focus a cell, for the Menu key.
            QCOMPARE(Edit(c.Name)->focusPolicy(), Qt::ClickFocus);
        }
        // This box exists in the window but is not in AllCells(), so its state is checked on its
        // own.
        QVERIFY(!Edit("edImperative11")->isEnabled());
        QVERIFY(Button("btAffirmative")->font().bold());
        QVERIFY(Button("btMasculine")->font().bold());
        QVERIFY(!Button("btNegative")->font().bold());
        QVERIFY(!Button("btFeminine")->font().bold());
        QVERIFY(!Button("btClose")->font().bold());
        QVERIFY(ChoiceMarksMatch("affirmative", "masculine"));
        QVERIFY(!Button("btClose")->isCheckable());
    }

    void edConjHoldsTheRowsAndColumnsInOrder() {
        const char* codes[] = {"",        "IndPres",  "IndImpf",  "IndPret",   "IndFut",
                               "IndCond", "SubjPres", "SubjImpf", "Imperative"};
        // Rows and columns of edConj count from 1, which is why codes[0] is empty. Columns 1 to 3
        // are the singular and 4 to 6 the plural: row 3, column 5 gives (5-1)/3+1 = 2 and
        // (5-1)%3+1 = 2, so "edIndPret22".
        for (int r = 1; r <= 8; ++r) {
            for (int c = 1; c <= 6; ++c) {
                QString name =
                    QString("ed%1%2%3").arg(codes[r]).arg((c - 1) / 3 + 1).arg((c - 1) % 3 + 1);
                QVERIFY2(table->edConj[r][c] == Edit(name), qPrintable(name));
            }
        }
    }

    // Each choice button in turn, in an order that reaches every title from every side.
    void theFourTitlesFollowTheButtons() {
        Hand(table, *cat, "hablar");
        table->FormActivate();
        QCOMPARE(Title(), QString("Conjugation of the verb \"hablar\"."));
        const struct {
            const char* Button;
            const char* Title;
        } steps[] = {
            {"btFeminine", "Conjugation of the verb \"hablar\" (feminine)."},
            {"btNegative", "Conjugation of the verb \"hablar\" (negative form; feminine)."},
            {"btMasculine", "Conjugation of the verb \"hablar\" (negative form)."},
            {"btAffirmative", "Conjugation of the verb \"hablar\"."},
            {"btNegative", "Conjugation of the verb \"hablar\" (negative form)."},
            {"btFeminine", "Conjugation of the verb \"hablar\" (negative form; feminine)."},
            {"btAffirmative", "Conjugation of the verb \"hablar\" (feminine)."},
            {"btMasculine", "Conjugation of the verb \"hablar\"."},
        };
        for (const auto& s : steps) {
            // The click alone has to update the title, since nothing else fills the table within
            // the loop.
            QTest::mouseClick(Button(s.Button), Qt::LeftButton);
            QCOMPARE(Title(), QString(s.Title));
            // Compares the marks with the window's own fields, so the test sees whether a click
            // changed both together.
            QVERIFY(ChoiceMarksMatch(table->ConjFormKind, table->ConjGender));
        }
        QCOMPARE(table->ConjFormKind, std::string("affirmative"));
        QCOMPARE(table->ConjGender, std::string("masculine"));
    }

    // Every cell of one table written out: each edit box shows the slot its name stands for.
    void everyCellShowsItsOwnSlot() {
        // Written out by hand and not worked out from the data, so that two cells exchanged in the
        // window cannot agree with a list built the same way.
        const struct {
            const char* Row;
            const char* Forms[6];
        } rows[] = {
            {"IndPres",
             {"yo habl-o", "tú habl-as", "él habl-a", "nosotros habl-amos", "vosotros habl-áis",
              "ellos habl-an"}},
            {"IndImpf",
             {"yo habl-aba", "tú habl-abas", "él habl-aba", "nosotros habl-ábamos",
              "vosotros habl-abais", "ellos habl-aban"}},
            {"IndPret",
             {"yo habl-é", "tú habl-aste", "él habl-ó", "nosotros habl-amos",
              "vosotros habl-asteis", "ellos habl-aron"}},
            {"IndFut",
             {"yo habl-aré", "tú habl-arás", "él habl-ará", "nosotros habl-aremos",
              "vosotros habl-aréis", "ellos habl-arán"}},
            {"IndCond",
             {"yo habl-aría", "tú habl-arías", "él habl-aría", "nosotros habl-aríamos",
              "vosotros habl-aríais", "ellos habl-arían"}},
            {"SubjPres",
             {"yo habl-e", "tú habl-es", "él habl-e", "nosotros habl-emos", "vosotros habl-éis",
              "ellos habl-en"}},
            {"SubjImpf",
             {"yo habl-ara", "tú habl-aras", "él habl-ara", "nosotros habl-áramos",
              "vosotros habl-arais", "ellos habl-aran"}},
            {"Imperative", {"", "habl-a", "habl-e", "habl-emos", "habl-ad", "habl-en"}},
        };
        Hand(table, *cat, "hablar");
        table->FormActivate();
        const QColor normal = NormalColor(); // a regular verb has no coloured form
        QList<QPair<QString, QString>> cells = {
            {"edInfinitive", "habl-ar"}, {"edGerund", "habl-ando"}, {"edParticiple", "habl-ado"}};
        for (const auto& r : rows) {
            for (int k = 0; k < 6; ++k) {
                // The six forms run singular first, then plural: k = 4 gives 4/3+1 = 2 and 4%3+1 =
                // 2, so the name ends in "22", the cell for vosotros.
                cells.append({QString("ed%1%2%3").arg(r.Row).arg(k / 3 + 1).arg(k % 3 + 1),
                              QString::fromUtf8(r.Forms[k])});
            }
        }
        // Guards the list above against a missing row: 3 + 8 * 6 = 51 on this side, 50 + 1 on the
        // other.
        QCOMPARE(cells.size(), AllCells().size() + 1); // and the empty imperative yo
        for (const auto& [name, shown] : cells) {
            QVERIFY2(Edit(name), qPrintable(name));
            QVERIFY2(Edit(name)->text() == shown, qPrintable(name + ": " + Edit(name)->text()));
            // A cell that shows no text is not checked for its colour.
            QVERIFY2(shown.isEmpty() || TextColor(name) == normal, qPrintable(name));
        }
    }

    // Spot checks with the forms written out, one verb of each kind.
    void writtenOutForms() {
        const QColor normal = NormalColor();
        // Blue is a change of spelling, pink a change of stem and red a form of its own. The
        // colour belongs to the form and not to the whole verb: "est-amos", "busc-aste" and
        // "p-ens-éis" are plain although their verbs have coloured cells.
        const struct {
            const char* Verb;
            const char* Form;
            const char* Gender;
            const char* Edit;
            const char* Shown;
            QColor Color;
        } cases[] = {
            {"hablar", "affirmative", "masculine", "edIndPres11", "yo habl-o", normal},
            {"hablar", "negative", "feminine", "edIndPret23", "ellas no habl-aron", normal},
            {"hablar", "negative", "masculine", "edGerund", "no habl-ando", normal},
            {"hablar", "affirmative", "masculine", "edImperative13", "habl-e", normal},
            {"buscar", "affirmative", "masculine", "edIndPret11", "yo busqu-é", Qt::blue},
            {"buscar", "affirmative", "masculine", "edIndPret12", "tú busc-aste", normal},
            {"buscar", "negative", "masculine", "edImperative12", "no busqu-es", Qt::blue},
            {"buscar", "affirmative", "feminine", "edSubjPres23", "ellas busqu-en", Qt::blue},
            {"estar", "affirmative", "masculine", "edIndPres11", "yo est-oy", Qt::red},
            {"estar", "affirmative", "feminine", "edIndPret13", "ella est-uv-o", Qt::red},
            {"estar", "negative", "masculine", "edIndPres21", "nosotros no est-amos", normal},
            {"pensar", "affirmative", "masculine", "edIndPres13", "él p-iens-a",
             QColor(255, 20, 147)},
            {"pensar", "negative", "feminine", "edSubjPres22", "vosotras no p-ens-éis", normal},
            {"pensar", "affirmative", "masculine", "edInfinitive", "p-ens-ar", normal},
        };
        for (const auto& c : cases) {
            // Has to come before the next two lines, because it resets the form and the gender.
            Hand(table, *cat, c.Verb);
            table->ConjFormKind = c.Form;
            table->ConjGender = c.Gender;
            table->FormActivate();
            const QString where = QString("%1 %2 %3 %4").arg(c.Verb, c.Form, c.Gender, c.Edit);
            QVERIFY2(Edit(c.Edit)->text() == QString::fromUtf8(c.Shown),
                     qPrintable(where + ": " + Edit(c.Edit)->text()));
            QVERIFY2(TextColor(c.Edit) == c.Color, qPrintable(where));
        }
    }

    void separationOptionsChangeTheText() {
        const struct {
            // The stored text has single dashes inside the stem and a double one before the
            // ending. With both options on, each of them is shown as one dash: "p-iens-o". Without
            // OptSep2 just the double one is left: "piens-o". Without OptSep all are dropped,
            // whatever OptSep2 says. The # is not shown in any case.
            bool Sep, Sep2;
            const char* IndPres11;  // stored as p-iens#--o
            const char* Infinitive; // stored as p-ens--ar
        } cases[] = {
            {true, true, "yo p-iens-o", "p-ens-ar"},
            {true, false, "yo piens-o", "pens-ar"},
            {false, true, "yo pienso", "pensar"},
            {false, false, "yo pienso", "pensar"},
        };
        Hand(table, *cat, "pensar");
        for (const auto& c : cases) {
            // The options are plain fields. A change shows after the next fill, hence the call of
            // FormActivate() in each round.
            table->OptSep = c.Sep;
            table->OptSep2 = c.Sep2;
            table->FormActivate();
            QCOMPARE(Edit("edIndPres11")->text(), QString(c.IndPres11));
            QCOMPARE(Edit("edInfinitive")->text(), QString(c.Infinitive));
        }
    }

    void colourOptionsChangeTheColour() {
        const QColor normal = NormalColor();
        const QColor pink(255, 20, 147);
        // OptColorIrreg decides whether irregular forms are coloured at all, and OptColorSame has
        // an effect only when it is on: pink and blue then both become red. The imperfect of
        // pensar is regular and keeps the normal colour even with both on.
        const struct {
            const char* Verb;
            const char* Edit;
            bool Irreg, Same;
            QColor Color;
        } cases[] = {
            {"pensar", "edIndPres11", true, false, pink},
            {"pensar", "edIndPres11", true, true, Qt::red},
            {"pensar", "edIndPres11", false, true, normal},
            {"pensar", "edIndPres11", false, false, normal},
            {"pensar", "edIndImpf11", true, true, normal},
            {"estar", "edIndPret11", true, false, Qt::red},
            {"estar", "edIndPret11", false, false, normal},
            {"buscar", "edIndPret11", true, false, Qt::blue},
            {"buscar", "edIndPret11", true, true, Qt::red},
            {"buscar", "edIndPret11", false, true, normal},
        };
        for (const auto& c : cases) {
            Hand(table, *cat, c.Verb);
            // Both options are set for every case because Hand() leaves them as the case before
            // had them.
            table->OptColorIrreg = c.Irreg;
            table->OptColorSame = c.Same;
            table->FormActivate();
            QVERIFY2(
                TextColor(c.Edit) == c.Color,
                qPrintable(QString("%1 %2 %3 %4").arg(c.Verb, c.Edit).arg(c.Irreg).arg(c.Same)));
        }
    }

    void theVerbsClassLetterColoursNotTheModels() {
        Hand(table, *cat, "pensar");
        // A copy, so the verb held by the window keeps its own class letter.
        TVerb asRegular = table->ConjVerb;
        asRegular.VerbClass = 'R';
        // The model and its file are unchanged, so the text is still the irregular "p-iens-o". The
        // changed letter of the first argument alone must take the colour away.
        table->FillConjTable(asRegular, table->ConjModel, "affirmative", "masculine",
                             {false, true, true, true, false}, *table->ConjIni);
        QCOMPARE(Edit("edIndPres11")->text(), QString("yo p-iens-o"));
        QCOMPARE(TextColor("edIndPres11"), NormalColor());
    }

    // A coloured cell of one verb must not keep its colour under the next one.
    void aRefillLeavesNothingOfThePreviousVerb() {
        // estar comes first because its cell is red. If the fill set a colour for irregular forms
        // and did nothing for regular ones, the red would still be there under hablar.
        Hand(table, *cat, "estar");
        table->FormActivate();
        QCOMPARE(TextColor("edIndPres11"), QColor(Qt::red));
        Hand(table, *cat, "hablar");
        table->FormActivate();
        QCOMPARE(Edit("edIndPres11")->text(), QString("yo habl-o"));
        QCOMPARE(TextColor("edIndPres11"), NormalColor());
    }

    // The table is filled again whenever its window is activated: a form that stays is not
    // written again, which a screen reader hears as a new text and a moved cursor, 54 times.
    void aRefillWithTheSameFormsLeavesTheCellsAlone() {
        // Fills the table with another verb first, so that the first count below has changes to
        // find.
        Hand(table, *cat, "estar");
        table->FormActivate();
        Hand(table, *cat, "hablar");
        // Makes new spies on each call, so a count covers one fill. They are held by pointer
        // because a QSignalSpy is a QObject and cannot be copied into the vector.
        const auto moves = [] {
            std::vector<std::unique_ptr<QSignalSpy>> spies;
            for (QLineEdit* ed : table->findChildren<QLineEdit*>()) {
                spies.push_back(
                    std::make_unique<QSignalSpy>(ed, &QLineEdit::cursorPositionChanged));
                spies.push_back(std::make_unique<QSignalSpy>(ed, &QLineEdit::textChanged));
            }
            table->FormActivate();
            int n = 0;
            for (const auto& spy : spies) {
                n += static_cast<int>(spy->count());
            }
            return n;
        };
        // The first call shows that the spies do notice a fill that changes the forms. Without it,
        // the zero of the second call could also mean that they see nothing.
        QVERIFY(moves() > 0); // estar's forms become hablar's
        QCOMPARE(moves(), 0);
        QCOMPARE(Edit("edIndPres11")->text(), QString("yo habl-o"));
        // The cursor stands at the start after a fill, so a form too long for its box is shown
        // from its beginning.
        QCOMPARE(Edit("edIndPres11")->cursorPosition(), 0);
    }

    void imperativeFirstSingularStaysEmptyAndDisabled() {
        Hand(table, *cat, "pensar");
        // Goes through all 2 * 2 * 2 = 8 combinations. FillConjTable() takes them as arguments, so
        // the window's fields need not be changed.
        for (const char* form : {"affirmative", "negative"}) {
            for (const char* gender : {"masculine", "feminine"}) {
                for (bool pron : {false, true}) {
                    table->FillConjTable(table->ConjVerb, table->ConjModel, form, gender,
                                         {pron, true, true, true, false}, *table->ConjIni);
                    QVERIFY(Edit("edImperative11")->text().isEmpty());
                    QVERIFY(!Edit("edImperative11")->isEnabled());
                    // The neighbouring cell must hold a form, which shows that the table was
                    // filled and that the first cell is empty by rule.
                    QVERIFY(!Edit("edImperative12")->text().isEmpty());
                }
            }
        }
    }

    void imperativePronounsFollowTheCopiedFlag() {
        Hand(table, *cat, "hablar");
        // On first and then off, so the second fill also has to remove the pronoun that the first
        // one wrote.
        table->OptUseImpPron = true;
        table->FormActivate();
        const QString withPronoun = Edit("edImperative13")->text();
        table->OptUseImpPron = false;
        table->FormActivate();
        QCOMPARE(Edit("edImperative13")->text(), QString("habl-e"));
        // Just the end of the text is compared: something stands before the form, separated by a
        // space.
        QVERIFY2(withPronoun.endsWith(" habl-e") && withPronoun != "habl-e",
                 qPrintable(withPronoun));
    }

    void pressingTheChoiceMadeRefillsTheSameContent() {
        Hand(table, *cat, "estar");
        QTest::mouseClick(Button("btNegative"), Qt::LeftButton);
        const QString before = Edit("edIndPres11")->text();
        // Text that no fill would produce. If the second click on the same choice did nothing,
        // because the choice had not changed, this text would still be there.
        Edit("edIndPres11")->setText("stale");
        QTest::mouseClick(Button("btNegative"), Qt::LeftButton);
        QCOMPARE(Edit("edIndPres11")->text(), before);
        QCOMPARE(before, QString("yo no est-oy"));
        QVERIFY(Button("btNegative")->font().bold());
        QVERIFY(!Button("btAffirmative")->font().bold());
    }

    void activationFillsTheTable() {
        Hand(table, *cat, "hablar");
        // Sent straight to the window, so the test needs neither a shown window nor a window
        // manager. sendEvent() handles it before it returns and does not take ownership of the
        // event.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(table, &activate);
        QCOMPARE(Title(), QString("Conjugation of the verb \"hablar\"."));
        QCOMPARE(Edit("edIndFut23")->text(), QString("ellos habl-arán"));
    }

    // The exercise moves the shared file on to other models; the table keeps its own.
    void theTableKeepsItsVerbWhileOtherModelsAreAsked() {
        Hand(table, *cat, "estar");
        table->FormActivate();
        // Kept for the comparison after the draws, which tells whether the shared file has moved
        // on.
        const ConjReader estarFile = table->ConjIni;

        // The exercise's draws open other models' files, in the folder of the data.
        TEngine engine(7);
        TOpenConjFile open;
        const std::filesystem::path folder = std::filesystem::current_path();
        TExerciseSettings options;
        options.Irregular = false;
        for (int i = 0; i < 20; ++i) {
            NewQuestion(engine, cat->NVerbs, cat->Verbs, options, {folder, open});
        }
        // The condition for the rest of the test: if the draws had ended with the file the table
        // uses, what follows would not show that the table is independent.
        QVERIFY(open.File != estarFile);
        // The file on disk is gone too: only the held copy can answer.
        data->Remove("verbs/estar.ini");

        // Makes the table fill itself again now that the file has been removed. Cells that were
        // merely left from the first fill would not prove anything about the held copy.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(table, &activate);
        QCOMPARE(Title(), QString("Conjugation of the verb \"estar\"."));
        QCOMPARE(Edit("edIndPres11")->text(), QString("yo est-oy"));
        QCOMPARE(Edit("edIndPret13")->text(), QString("él est-uv-o"));
        QCOMPARE(TextColor("edIndPres11"), QColor(Qt::red));
    }

    void closeOnlyHidesAndKeepsTheFields() {
        Hand(table, *cat, "pensar");
        table->show();
        // The clicks below go to a window on the screen, so the test waits until it is there.
        QVERIFY(QTest::qWaitForWindowExposed(table));
        QTest::mouseClick(Button("btFeminine"), Qt::LeftButton);
        QTest::mouseClick(Button("btClose"), Qt::LeftButton);
        QVERIFY(!table->isVisible());
        // Closing hides the window without destroying it, so the gender chosen by the click and
        // the verb handed over before are still in its fields.
        QCOMPARE(table->ConjGender, std::string("feminine"));
        QCOMPARE(table->ConjVerb.Infinitive, std::string("pensar"));
        table->show();
        QVERIFY(table->isVisible());
        // Called directly, so that the title does not depend on whether the platform activates the
        // window when it is shown again.
        table->FormActivate();
        QCOMPARE(Title(), QString("Conjugation of the verb \"pensar\" (feminine)."));
    }

    // Every fill marks the choice it shows, whatever the fields said before.
    void theMarksFollowWhatTheCellsShow() {
        Hand(table, *cat, "hablar");
        // The arguments differ from the fields on purpose, so the marks can be right only if they
        // are taken from what is being filled in.
        table->FillConjTable(table->ConjVerb, table->ConjModel, "negative", "feminine",
                             {false, true, true, true, false}, *table->ConjIni);
        QCOMPARE(Edit("edIndPres13")->text(), QString("ella no habl-a"));
        QVERIFY(ChoiceMarksMatch("negative", "feminine"));
        table->FormActivate(); // the fields: affirmative, masculine
        QCOMPARE(Edit("edIndPres13")->text(), QString::fromUtf8("él habl-a"));
        // The marks are back at the fields' values, which shows that the direct fill did not write
        // its arguments into the fields.
        QVERIFY(ChoiceMarksMatch("affirmative", "masculine"));
    }

    // A chosen button is checked but drawn as an ordinary one: the choice shows in bold.
    void aChosenButtonLooksAsBefore() {
        table->show();
        QVERIFY(QTest::qWaitForWindowExposed(table));
        QPushButton* chosen = Button("btNegative");
        QPushButton* other = Button("btAffirmative");
        QTest::mouseClick(chosen, Qt::LeftButton);
        QVERIFY(chosen->isChecked() && !other->isChecked());
        for (QPushButton* b : {chosen, other}) {
            // The chosen button is bold and has another caption. Font and text are made equal so
            // that any difference left between the two pictures comes from the checked state.
            b->setFont(Button("btClose")->font()); // the same text style for both
            b->setText("Same");
        }
        QCOMPARE(chosen->grab().toImage(), other->grab().toImage());
        // A checked button of Qt's own would look pressed in: the comparison can tell.
        QPushButton plain("Same", chosen->parentWidget());
        // The same place, size and font as the chosen button. Otherwise the pictures would differ
        // for that reason alone and the comparison would say nothing about the pressed look.
        plain.setGeometry(chosen->geometry());
        plain.setFont(chosen->font());
        plain.setCheckable(true);
        plain.setChecked(true);
        plain.show();
        QVERIFY(plain.grab().toImage() != other->grab().toImage());
        // A click on the choice made leaves it checked, with no toggling between.
        QSignalSpy toggles(chosen, &QAbstractButton::toggled);
        // The spy above was made after the first click, so it counts this click alone.
        QTest::mouseClick(chosen, Qt::LeftButton);
        QVERIFY(chosen->isChecked());
        QCOMPARE(toggles.count(), 0);
    }

    // Alt+F reaches the forms; the arrow keys move a row or a column at a time over the
    // table as it is drawn, pass over the disabled cell and stop at the edges.
    void arrowKeysMoveBetweenTheCells_data() {
        // The order and the types of the columns have to match what each row streams in below. The
        // key travels as an int and is turned back into a Qt::Key in the test.
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        // A move follows the table as drawn and not the order of the names. The infinitive, gerund
        // and participle stand over the first three indicative tenses, so Down from edParticiple
        // reaches edIndPret11. The subjunctive tenses and the imperative stand under the same
        // three, so the future and the conditional have no cell above or below them.
        const struct {
            const char* From;
            Qt::Key Key;
            const char* To;
        } cases[] = {
            {"edInfinitive", Qt::Key_Right, "edGerund"},
            {"edGerund", Qt::Key_Right, "edParticiple"},
            {"edParticiple", Qt::Key_Right, "edParticiple"}, // nothing on its right
            {"edInfinitive", Qt::Key_Left, "edInfinitive"},
            {"edInfinitive", Qt::Key_Up, "edInfinitive"},
            {"edInfinitive", Qt::Key_Down, "edIndPres11"},
            {"edParticiple", Qt::Key_Down, "edIndPret11"},
            {"edIndPres11", Qt::Key_Down, "edIndPres12"},
            {"edIndPres11", Qt::Key_Right, "edIndImpf11"},
            {"edIndFut11", Qt::Key_Up, "edIndFut11"}, // no cell above the future
            {"edIndFut13", Qt::Key_Right, "edIndCond13"},
            {"edIndCond13", Qt::Key_Right, "edIndCond13"},
            {"edIndCond13", Qt::Key_Left, "edIndFut13"},
            {"edIndFut23", Qt::Key_Down, "edIndFut23"}, // nothing under the future
            {"edIndPres23", Qt::Key_Down, "edSubjPres11"},
            {"edIndPret23", Qt::Key_Down, "edImperative12"}, // past the disabled cell
            {"edImperative12", Qt::Key_Up, "edIndPret23"},
            {"edSubjImpf11", Qt::Key_Right, "edSubjImpf11"}, // only the disabled cell there
            {"edSubjImpf12", Qt::Key_Right, "edImperative12"},
            {"edImperative23", Qt::Key_Down, "edImperative23"},
            {"edImperative23", Qt::Key_Left, "edSubjImpf23"},
            {"edSubjPres21", Qt::Key_Up, "edSubjPres13"},
        };
        for (const auto& c : cases) {
            // The row's name joins the cell and the key, such as "edInfinitive Right", so that a
            // failure tells which move went wrong. QtTest turns the const char* values into the
            // QString of their columns.
            QTest::newRow(qPrintable(QString("%1 %2").arg(c.From, QKeySequence(c.Key).toString())))
                << c.From << int(c.Key) << c.To;
        }
    }
    void arrowKeysMoveBetweenTheCells() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        Hand(table, *cat, "hablar");
        table->show();
        table->activateWindow();
        // A widget gets the keyboard focus only in an active window, so without this wait the
        // focus check below could fail although the arrow keys work.
        QVERIFY(QTest::qWaitForWindowActive(table));
        Edit(from)->setFocus();
        // Kept to show that the key moved the focus and left the form as it was.
        const QString text = Edit(from)->text();
        QTest::keyClick(Edit(from), Qt::Key(key));
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        QCOMPARE(Edit(from)->text(), text);
        // The focused cell is scrolled into view, and no cell joins the tab order.
        auto* area = table->findChild<QScrollArea*>("scrollArea");
        // The cell's rectangle in the coordinates of the visible part of the scroll area. The
        // whole of it must lie inside, so a cell that is partly scrolled out fails.
        const QRect shown(Edit(to)->mapTo(area->viewport(), QPoint(0, 0)), Edit(to)->size());
        QVERIFY2(area->viewport()->rect().contains(shown),
                 qPrintable(QString("%1,%2 %3x%4 in %5x%6")
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(area->viewport()->width())
                                .arg(area->viewport()->height())));
        QCOMPARE(Edit(to)->focusPolicy(), Qt::ClickFocus);
    }

    void altFGoesToTheFormsAndBack() {
        Hand(table, *cat, "hablar");
        table->show();
        table->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(table));
        // The starting point: the window opens with the focus on the first choice button and not
        // on a cell.
        QCOMPARE(QApplication::focusWidget(), Button("btAffirmative"));
        QTest::keyClick(table, Qt::Key_F, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), Edit("edInfinitive"));
        // A QLineEdit normally selects all its text when a shortcut gives it the focus, so the
        // window has to prevent or undo that.
        QVERIFY(!Edit("edInfinitive")->hasSelectedText());
        QTest::keyClick(Edit("edInfinitive"), Qt::Key_Down);
        QTest::keyClick(Edit("edIndPres11"), Qt::Key_Right);
        // Tab leads from a cell to the choice buttons and not to the next cell, because the cells
        // take the focus by click and not by Tab.
        QTest::keyClick(Edit("edIndImpf11"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Button("btAffirmative"));
        // Back to the cell last visited.
        QTest::keyClick(Button("btAffirmative"), Qt::Key_F, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), Edit("edIndImpf11"));
    }

    void escapeCloses() {
        Hand(table, *cat, "hablar");
        // One button and one cell: Escape has to close the window from either kind of widget.
        for (const char* focus : {"btFeminine", "edIndPres11"}) {
            // The window was hidden by the round before and is shown again, so the wait for
            // activation is needed in each round.
            table->show();
            table->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(table));
            table->findChild<QWidget*>(focus)->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY2(!table->isVisible(), focus);
        }
    }

    // A window too small for its design keeps Close in view at its bottom right corner,
    // outside the scrolling part; at the designed size Close is where it was designed.
    // Run on a screen of 1600 x 1000 at scales 1, 1.5 and 2 (see CMakeLists.txt), and on
    // the default test screen, which is smaller.
    void closeStaysInView() {
        Hand(table, *cat, "hablar");
        table->show();
        table->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(table));
        QApplication::processEvents();
        auto* area = table->findChild<QScrollArea*>("scrollArea");
        QPushButton* close = Button("btClose");
        // Dp() is applied to every measure of the design here, so that the comparison holds at
        // each scale the test runs at.
        const QSize designed(quil::ui::Dp(1492), quil::ui::Dp(760));
        qInfo("window %dx%d, designed %dx%d", table->width(), table->height(), designed.width(),
              designed.height());
        // Which branch runs depends on the screen, and the message above tells which one it was.
        // With enough room, Close is a child of the scrolled content at its designed place: its
        // right edge at 1386 + 94 = 1480 of 1492 and its lower edge at 720 + 28 = 748 of 760,
        // before scaling.
        if (table->width() >= designed.width() && table->height() >= designed.height()) {
            QCOMPARE(close->parentWidget(), area->widget());
            QCOMPARE(close->geometry(), QRect(quil::ui::Dp(1386), quil::ui::Dp(720),
                                              quil::ui::Dp(94), quil::ui::Dp(28)));
        } else {
            // In a smaller window the button has to have another parent, since a child of the
            // scroll area would scroll away with the table.
            QVERIFY(!area->isAncestorOf(close));
            // Converted to the window's coordinates, because the button's own geometry is relative
            // to whatever parent it has now.
            const QRect inWindow(close->mapTo(table, QPoint(0, 0)), close->size());
            QVERIFY(table->rect().contains(inWindow));
            QVERIFY(!inWindow.intersects(area->geometry()));
            QCOMPARE(close->size(), QSize(quil::ui::Dp(94), quil::ui::Dp(28)));
            // Bottom right: nothing of the window lies below or to the right of it but margins.
            QVERIFY(table->width() - inWindow.right() < quil::ui::Dp(30));
            QVERIFY(table->height() - inWindow.bottom() < quil::ui::Dp(30));
            // Cut only in width, the window gives no height to Close: nothing scrolls
            // up and down.
            if (table->height() >= designed.height()) {
                QCOMPARE(area->verticalScrollBar()->maximum(), 0);
            }
        }
        // Still the last stop of the tab order, and still closing the window.
        Button("btFeminine")->setFocus();
        QTest::keyClick(Button("btFeminine"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), close);
        // A push button reacts to Space when the key is released. keyClick() sends both the press
        // and the release.
        QTest::keyClick(close, Qt::Key_Space);
        QVERIFY(!table->isVisible());
    }

    // What a screen reader is told, in-process (tests/atspi/table_reader.py checks the same
    // over AT-SPI): the window names its verb, each cell its slot and its form, the choice
    // buttons which is chosen, and the captions what they stand over.
    void aScreenReaderReadsTheTable() {
        // Before a verb is handed over, the accessible name is the same as the window title. After
        // the fill below it names the verb, while the visible title stays as it is.
        QCOMPARE(Access(table)->text(QAccessible::Name),
                 QString("Conjugation of Spanish verbs in -ar"));
        Hand(table, *cat, "hablar");
        table->FormActivate();
        QCOMPARE(Access(table)->text(QAccessible::Name), QString("Conjugation of hablar"));
        QCOMPARE(table->windowTitle(), QString("Conjugation of Spanish verbs in -ar"));
        QVERIFY(Access(table)->text(QAccessible::Description).contains("Alt+F"));
        // A window, whose name Orca speaks as it becomes active; a filler's it does not.
        QCOMPARE(Access(table)->role(), QAccessible::Window);

        QAccessibleInterface* cell = Access(Edit("edIndPret23"));
        // The digits of the object name spelt out: in "23" the 2 is the plural and the 3 the third
        // person.
        QCOMPARE(cell->text(QAccessible::Name), QString("indicative preterite, 3rd pers pl"));
        QVERIFY(cell->textInterface());
        // The form itself is read through the text interface, apart from the name, so a screen
        // reader gets both the slot and what it holds.
        QCOMPARE(cell->textInterface()->text(0, cell->textInterface()->characterCount()),
                 QString("ellos habl-aron"));

        // Demands the role of a check box as well as the state, so a button that is checked but
        // announced as a plain push button does not count.
        const auto checked = [](const char* name) {
            QAccessibleInterface* b = Access(Button(name));
            return b->role() == QAccessible::CheckBox && b->state().checkable && b->state().checked;
        };
        QVERIFY(checked("btAffirmative") && checked("btMasculine"));
        QVERIFY(!checked("btNegative") && !checked("btFeminine"));
        QTest::mouseClick(Button("btFeminine"), Qt::LeftButton);
        QVERIFY(checked("btFeminine") && !checked("btMasculine"));
        QCOMPARE(Access(Button("btFeminine"))->text(QAccessible::Name), QString("Feminine"));
        // The press action has to be offered even though the button is presented as a check box.
        QVERIFY(Access(Button("btFeminine"))
                    ->actionInterface()
                    ->actionNames()
                    .contains(QAccessibleActionInterface::pressAction()));

        // A choice is named by itself and described by its group's caption: Orca reads a
        // label in place of the name, and would never say "Affirmative".
        for (const char* caption : {"Label2", "Label3"}) {
            QVERIFY(Related(table->findChild<QLabel*>(caption), QAccessible::Labelled).isEmpty());
        }
        // std::pair turns the literals into const char*, so the four pairs have one type, which a
        // loop over a braced list needs.
        for (const auto& [b, group] : {std::pair{"btAffirmative", "Choose the form"},
                                       std::pair{"btNegative", "Choose the form"},
                                       std::pair{"btMasculine", "Choose the gender"},
                                       std::pair{"btFeminine", "Choose the gender"}}) {
            QVERIFY(Related(Button(b), QAccessible::Label).isEmpty());
            QCOMPARE(Access(Button(b))->text(QAccessible::Description), QString(group));
        }
        // The order counts here too: the singular from first to third person, then the plural.
        QCOMPARE(Related(table->findChild<QLabel*>("laIndPres"), QAccessible::Labelled),
                 QStringList({"edIndPres11", "edIndPres12", "edIndPres13", "edIndPres21",
                              "edIndPres22", "edIndPres23"}));
        // Thirty boxes are the five indicative tenses with six cells each.
        QCOMPARE(Related(table->findChild<QLabel*>("Label5"), QAccessible::Labelled).size(), 30);
        QCOMPARE(Related(table->findChild<QLabel*>("laInfinitve"), QAccessible::Labelled),
                 QStringList({"edInfinitive"}));
        QCOMPARE(Access(table->findChild<QLabel*>("Label6"))->text(QAccessible::Name),
                 QString("Subjunctive"));
    }
};

// The tests of a class are its private slots, found through its meta-object. The moc output
// included below provides that and has to follow the class definition.
QTEST_MAIN(TestConjWindow)
#include "test_conj_window.moc"
