#include "quil_conj.h"

#include "ui_quil_conj.h"

#include "accessible.h"
#include "colors.h"
#include "conjugate.h"
#include "design.h"
#include "dialogs.h"
#include "display.h"
#include "grammar.h"
#include "question.h"
#include "quil_main.h"
#include "speaker.h"
#include "stored_form.h"
#include "table.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QScrollArea>
#include <QShortcut>

#include <climits>
#include <cstdlib>

TfConj* fConj = nullptr;
std::array<std::array<QLineEdit*, 7>, 9> edConj{};

namespace {

void SetBold(QWidget* w, bool bold) {
    QFont f = w->font();
    f.setBold(bold);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    w->setFont(f);
}

} // namespace

TfConj::TfConj(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfConj>()) {
    // Read as a window, not a filler: only a window's activation is spoken with its name.
    quil::ui::ReadAsWindow(this);
    ui->setupUi(this);
    quil::ui::ScaleFromDesign(this);

    quil::ui::SetPixelFont(this, 18);
    quil::ui::SetPixelFont(ui->stTitle, 17);
    for (QLabel* l : findChildren<QLabel*>()) {
        if (l != ui->stTitle) {
            quil::ui::SetPixelFont(l, 15);
        }
    }
    for (QLineEdit* ed : findChildren<QLineEdit*>()) {
        quil::ui::SetPixelFont(ed, 15);
    }
    // The buttons keep the system's font size, not the window's.
    for (QPushButton* b : std::initializer_list<QPushButton*>{ui->btAffirmative, ui->btNegative,
                                                              ui->btMasculine, ui->btFeminine,
                                                              ui->btClose}) {
        b->setFont(quil::ui::SystemFont(false));
    }
    SetBold(ui->btClose, false);

    // clWindow behind the table, as the edit boxes have it; the role, not a copy of its
    // colour, so that the background follows a change of the palette.
    QScrollArea* area = quil::ui::PutInScrollArea(this);
    for (QWidget* w : {static_cast<QWidget*>(this), area->viewport(), area->widget()}) {
        w->setBackgroundRole(QPalette::Base);
        w->setAutoFillBackground(true);
    }
    quil::ui::KeepOnScreen(this, QPoint(quil::ui::Dp(23), quil::ui::Dp(6)));
    quil::ui::KeepButtonInView(this, ui->btClose);

    connect(ui->btAffirmative, &QPushButton::clicked, this, &TfConj::btAffirmativeClick);
    connect(ui->btNegative, &QPushButton::clicked, this, &TfConj::btNegativeClick);
    connect(ui->btMasculine, &QPushButton::clicked, this, &TfConj::btMasculineClick);
    connect(ui->btFeminine, &QPushButton::clicked, this, &TfConj::btFeminineClick);
    connect(ui->btClose, &QPushButton::clicked, this, &TfConj::btCloseClick);
    WireCellMenus();

    FormCreate();
    SetChoiceFonts();
    NameCells();
    TieCaptions();
    WireKeys();
}

// A screen reader names each cell by its slot, as the questions do: "indicative present,
// 1st pers sg".
void TfConj::NameCells() {
    ui->edInfinitive->setAccessibleName("infinitive");
    ui->edGerund->setAccessibleName("gerund");
    ui->edParticiple->setAccessibleName("past participle");
    for (int r = 1; r <= 8; ++r) {
        std::string tense;
        if (r <= 5) {
            tense = std::string(quil::Term(quil::TMood::Indicative)) + " " +
                    std::string(quil::Term(quil::TenseOf(quil::TMood::Indicative, r)));
        } else if (r <= 7) {
            tense = std::string(quil::Term(quil::TMood::Subjunctive)) + " " +
                    std::string(quil::Term(quil::TenseOf(quil::TMood::Subjunctive, r - 5)));
        } else {
            tense = std::string(quil::Term(quil::TMood::Imperative));
        }
        for (int n = 1; n <= 2; ++n) {
            for (int p = 1; p <= 3; ++p) {
                const std::string person = quil::PersonText(
                    quil::AllNumbers[static_cast<std::size_t>(n - 1)],
                    quil::AllPersons[static_cast<std::size_t>(p - 1)], std::nullopt);
                edConj[r][(n - 1) * 3 + p]->setAccessibleName(
                    QString::fromStdString(tense + ", " + person));
            }
        }
    }
}

// A screen reader learns which cells or buttons each caption stands over.
void TfConj::TieCaptions() {
    const auto rows = [](std::initializer_list<int> rs) {
        QList<QWidget*> cells;
        for (int r : rs) {
            for (int c = 1; c <= 6; ++c) {
                cells << edConj[r][c];
            }
        }
        return cells;
    };
    ui->laInfinitve->SetCaptioned({ui->edInfinitive});
    ui->laGerund->SetCaptioned({ui->edGerund});
    ui->laPastParticiple->SetCaptioned({ui->edParticiple});
    ui->Label5->SetCaptioned(rows({1, 2, 3, 4, 5}));
    ui->laIndPres->SetCaptioned(rows({1}));
    ui->laIndImpf->SetCaptioned(rows({2}));
    ui->laIndPret->SetCaptioned(rows({3}));
    ui->laIndFut->SetCaptioned(rows({4}));
    ui->laIndCond->SetCaptioned(rows({5}));
    ui->Label6->SetCaptioned(rows({6, 7}));
    ui->laSubjPres->SetCaptioned(rows({6}));
    ui->laSubjImpf->SetCaptioned(rows({7}));
    ui->laImperative->SetCaptioned(rows({8}));
    ui->laImpPres->SetCaptioned(rows({8}));
    ui->Label2->SetDescribed({ui->btAffirmative, ui->btNegative});
    ui->Label3->SetDescribed({ui->btMasculine, ui->btFeminine});
}

void TfConj::WireKeys() {
    // Escape closes, as Close does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &TfConj::btCloseClick);
    connect(new QShortcut(QKeySequence("Alt+F"), this), &QShortcut::activated, this,
            &TfConj::FocusForms);
    for (QLineEdit* ed : findChildren<QLineEdit*>()) {
        ed->installEventFilter(this);
    }
    setAccessibleDescription("Alt+F moves to the forms; the arrow keys move from form to form.");
}

void TfConj::FocusForms() {
    FocusCell(lastCell_ ? lastCell_.data() : ui->edInfinitive);
}

void TfConj::FocusCell(QLineEdit* cell) {
    // Not a tab focus: that would select the whole form.
    cell->setFocus(Qt::OtherFocusReason);
    // The whole cell comes into view, with some room around it (ensureWidgetVisible would
    // show only its caret).
    if (auto* area = findChild<QScrollArea*>("scrollArea")) {
        const QRect r(cell->mapTo(area->widget(), QPoint(0, 0)), cell->size());
        const int room = quil::ui::Dp(16);
        area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + room,
                            r.height() / 2 + room);
    }
}

// The cells stand in columns of equal left edges and rows of equal tops, so the next cell
// in a direction is the nearest one on the same line of the screen.
QLineEdit* TfConj::CellNextTo(const QLineEdit* from, int key) const {
    const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
    const int sign = key == Qt::Key_Down || key == Qt::Key_Right ? 1 : -1;
    QLineEdit* best = nullptr;
    int bestDistance = INT_MAX;
    for (QLineEdit* ed : findChildren<QLineEdit*>()) {
        if (ed == from || !ed->isEnabled()) {
            continue;
        }
        const QPoint d = ed->pos() - from->pos();
        const int along = vertical ? d.y() : d.x();
        const int across = vertical ? d.x() : d.y();
        if (across == 0 && along * sign > 0 && std::abs(along) < bestDistance) {
            best = ed;
            bestDistance = std::abs(along);
        }
    }
    return best;
}

bool TfConj::eventFilter(QObject* watched, QEvent* e) {
    auto* cell = qobject_cast<QLineEdit*>(watched);
    if (cell && e->type() == QEvent::FocusIn) {
        lastCell_ = cell;
    } else if (cell && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        const int k = key->key();
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Left || k == Qt::Key_Right)) {
            // At the edge the focus stays, and the cell comes into view.
            QLineEdit* next = CellNextTo(cell, k);
            FocusCell(next ? next : cell);
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

TfConj::~TfConj() {
    if (edConj[1][1] == ui->edIndPres11) {
        edConj = {};
    }
    if (fConj == this) {
        fConj = nullptr;
    }
}

void TfConj::FormCreate() {
    QLineEdit* const rows[8][6] = {
        {ui->edIndPres11, ui->edIndPres12, ui->edIndPres13, ui->edIndPres21, ui->edIndPres22,
         ui->edIndPres23},
        {ui->edIndImpf11, ui->edIndImpf12, ui->edIndImpf13, ui->edIndImpf21, ui->edIndImpf22,
         ui->edIndImpf23},
        {ui->edIndPret11, ui->edIndPret12, ui->edIndPret13, ui->edIndPret21, ui->edIndPret22,
         ui->edIndPret23},
        {ui->edIndFut11, ui->edIndFut12, ui->edIndFut13, ui->edIndFut21, ui->edIndFut22, ui->edIndFut23},
        {ui->edIndCond11, ui->edIndCond12, ui->edIndCond13, ui->edIndCond21, ui->edIndCond22,
         ui->edIndCond23},
        {ui->edSubjPres11, ui->edSubjPres12, ui->edSubjPres13, ui->edSubjPres21, ui->edSubjPres22,
         ui->edSubjPres23},
        {ui->edSubjImpf11, ui->edSubjImpf12, ui->edSubjImpf13, ui->edSubjImpf21, ui->edSubjImpf22,
         ui->edSubjImpf23},
        {ui->edImperative11, ui->edImperative12, ui->edImperative13, ui->edImperative21,
         ui->edImperative22, ui->edImperative23},
    };
    for (int r = 1; r <= 8; ++r) {
        for (int c = 1; c <= 6; ++c) {
            edConj[r][c] = rows[r - 1][c - 1];
        }
    }
}

void TfConj::SetChoiceFonts() {
    ShowChoice(ConjFormKind, ConjGender);
}

void TfConj::ShowChoice(const std::string& formKind, const std::string& gender) {
    const struct {
        QPushButton* Button;
        bool Chosen;
    } choices[] = {{ui->btAffirmative, formKind == "affirmative"},
                   {ui->btNegative, formKind == "negative"},
                   {ui->btMasculine, gender == "masculine"},
                   {ui->btFeminine, gender == "feminine"}};
    for (const auto& c : choices) {
        SetBold(c.Button, c.Chosen);
        c.Button->setChecked(c.Chosen);
    }
}

// The table is filled again each time its window is activated: a form that stays is not
// written again, or a screen reader is told of every cell anew.
void TfConj::SetCell(QLineEdit* ed, const std::string& text, quil::TColor color) {
    const QString shown = QString::fromStdString(text);
    if (ed->text() != shown) {
        ed->setText(shown);
    }
    quil::ui::SetTextColor(ed, color);
    if (ed->cursorPosition() != 0) {
        ed->setCursorPosition(0);
    }
}

void FillConjTable(quil::TVerb Verb, quil::TVerb Model, const std::string& FormKind,
                   const std::string& Gender, bool UseImpPron, bool OptSep, bool OptSep2,
                   bool OptColorIrreg, bool OptColorSame, const quil::IniFile& Ini) {
    fConj->ui->stTitle->setText(
        QString::fromStdString(quil::ConjTableTitle(Verb.Infinitive, FormKind, Gender)));
    // A screen reader names the window by its verb; its caption stays as designed.
    const QString name = Verb.Infinitive.empty()
                             ? QString()
                             : QString::fromStdString("Conjugation of " + Verb.Infinitive);
    if (fConj->accessibleName() != name) {
        fConj->setAccessibleName(name);
    }
    fConj->ShowChoice(FormKind, Gender);
    fConj->ui->laMeaning->setText(QString::fromStdString(quil::MeaningText(Verb)));
    const quil::TTableOptions options{UseImpPron, OptSep, OptSep2, OptColorIrreg, OptColorSame};
    for (const quil::TConjCell& cell :
         quil::ConjTableCells(Verb, Model, FormKind, Gender, options, Ini)) {
        const quil::TSlot& s = cell.Slot;
        QLineEdit* target = nullptr;
        if (s.Mood == quil::TMood::Infinitive) {
            target = fConj->ui->edInfinitive;
        } else if (s.Mood == quil::TMood::Participle) {
            target =
                s.Tense == quil::TTense::Gerund ? fConj->ui->edGerund : fConj->ui->edParticiple;
        } else {
            const auto column = (quil::Index(s.Number) - 1) * 3 + quil::Index(s.Person);
            std::size_t row = quil::TenseIndex(s.Mood, s.Tense);
            if (s.Mood == quil::TMood::Imperative) {
                row = 8;
            } else if (s.Mood == quil::TMood::Subjunctive) {
                row += 5;
            }
            if (row == 8 && column == 1) {
                continue; // never written
            }
            target = edConj[row][column];
        }
        fConj->SetCell(target, cell.Shown, cell.Color);
        fConj->spoken_[target] = cell.Raw == quil::NotAvailable
                                     ? QString()
                                     : QString::fromStdString(quil::StripMarkers(cell.Raw));
    }
}

void TfConj::FormActivate() {
    // Before the first command there is no file yet; an empty one shows no stored forms.
    static const quil::IniFile noFile;
    FillConjTable(ConjVerb, ConjModel, ConjFormKind, ConjGender, OptUseImpPron, OptSep, OptSep2,
                  OptColorIrreg, OptColorSame, ConjIni ? *ConjIni : noFile);
}

bool TfConj::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        quil::ui::Guarded([this] { FormActivate(); });
    }
    return QWidget::event(e);
}

// A choice button: the new form kind or gender, its bold mark, and a refill.
void TfConj::Choose(std::string& field, const char* value) {
    field = value;
    SetChoiceFonts();
    quil::ui::Guarded([this] { FormActivate(); });
}

void TfConj::btAffirmativeClick() {
    Choose(ConjFormKind, "affirmative");
}
void TfConj::btNegativeClick() {
    Choose(ConjFormKind, "negative");
}
void TfConj::btMasculineClick() {
    Choose(ConjGender, "masculine");
}
void TfConj::btFeminineClick() {
    Choose(ConjGender, "feminine");
}

void TfConj::btCloseClick() {
    close();
}

// Speech: every cell but the disabled one has a context menu whose "Say" speaks its form.
// A click gives a cell the focus (it stays out of the tab order), so that the Menu key
// opens the same menu.
void TfConj::WireCellMenus() {
    for (QLineEdit* ed : findChildren<QLineEdit*>()) {
        ed->setFocusPolicy(Qt::ClickFocus);
        ed->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(ed, &QWidget::customContextMenuRequested, this, [this, ed](const QPoint& at) {
            quil::ui::Guarded([&] {
                if (QMenu* menu = CellMenu(ed)) {
                    menu->exec(ed->mapToGlobal(at));
                    delete menu;
                }
            });
        });
    }
}

QString TfConj::SpokenForm(const QLineEdit* cell) const {
    if (!cell->isEnabled()) {
        return {};
    }
    const auto it = spoken_.find(cell);
    return it == spoken_.end() ? QString() : it->second.trimmed();
}

QMenu* TfConj::CellMenu(QLineEdit* cell) {
    const QString text = SpokenForm(cell);
    if (text.isEmpty()) {
        return nullptr;
    }
    // The menu holds a speech command: the speech unit is loaded now if it was not.
    const quil::speech::Voice voice =
        fQuillora ? fQuillora->SpeechVoice() : quil::speech::DefaultVoice;
    const bool slow = fQuillora && fQuillora->SpeakSlowly();
    const QString whyNot = quil::ui::CurrentSpeaker().Unavailable(voice);

    QMenu* menu = cell->createStandardContextMenu();
    menu->setObjectName("pmCell");
    menu->setToolTipsVisible(true);
    QAction* say = new QAction("Say", menu);
    say->setObjectName("mCellSay");
    say->setEnabled(whyNot.isEmpty());
    say->setToolTip(whyNot);
    connect(say, &QAction::triggered, this,
            [text, voice, slow] { quil::ui::CurrentSpeaker().Say(text, voice, slow); });
    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().first();
    menu->insertAction(first, say);
    menu->insertSeparator(first);
    return menu;
}
