/*
 * Builds the aerator catalogue dialog and keeps its edits and the catalogue table in step.
 * FormCreate lays out the row list, the navigator, the general box and one stacked page per
 * aerator type, and records every line edit in FBindings with its page and field. Typed values are
 * parsed by TakeEdit and held in FPending by field, and CurrentValue lays them over the stored
 * record. Post writes them into FCatalogue.dB in one go, inserting the record at FInsertAt for a
 * new row. FLoading is set while the code itself fills controls, so their change handlers ignore
 * the refill.
 */
#include "a131/aerator_dialog.h"

#include "core/number_format.h"
#include "core/text_util.h"
#include "shell/html_label.h"
#include "shell/grid_delegate.h"
#include "shell/locale_format.h"
#include "shell/record_text_edit.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

QString FromStd(const std::string& s) { return QString::fromStdString(s); }

// An empty text and an empty field are the same to the user.
bool sameValue(const FieldValue& a, const FieldValue& b)
{
    // Missing and empty text count as equal, so clearing an edit whose stored field is empty (or
    // the reverse) is no change and SetPending drops it.
    auto empty = [](const FieldValue& v) {
        const auto* s = std::get_if<std::string>(&v);
        return std::holds_alternative<std::monostate>(v) || (s && s->empty());
    };
    return a == b || (empty(a) && empty(b));
}

// One type page: its dimensions and the unit of its flows.
struct TypePage {
    const char* name;
    struct Dim {
        const char* label;
        const char* field;
    } dims[2];
    const char* flowUnit;
    bool strip;  // the strip page names its characteristics differently
};

// Indexed by type position: the entries must follow the order of FTypeNames, because page p of
// PageControl1 belongs to the type aeratorTypeIndex returns as p. A second dimension with a null
// field (Teller) gets no edit.
const TypePage kTypePages[kAeratorTypeCount] = {
    {"tsRohr", {{QT_TRANSLATE_NOOP("TDlgBel", "Länge"), "Lbel"}, {QT_TRANSLATE_NOOP("TDlgBel", "Durchmesser"), "Dbel"}},
     "m<SUP>3</SUP>/(m*h)", false},
    {"tsTeller", {{QT_TRANSLATE_NOOP("TDlgBel", "Durchmesser"), "Dbel"}, {nullptr, nullptr}},
     "m<SUP>3</SUP>/(Stck*h)", false},
    {"tsPlatte", {{QT_TRANSLATE_NOOP("TDlgBel", "Länge"), "Lbel"}, {QT_TRANSLATE_NOOP("TDlgBel", "Breite"), "Bbel"}},
     "m<SUP>3</SUP>/(Stck*h)", false},
    {"tsFlaeche", {{QT_TRANSLATE_NOOP("TDlgBel", "Länge"), "Lbel"}, {QT_TRANSLATE_NOOP("TDlgBel", "Breite"), "Bbel"}},
     "m<SUP>3</SUP>/(m<SUP>2</SUP>*h)", false},
    {"tsStreifen", {{QT_TRANSLATE_NOOP("TDlgBel", "Länge"), "Lbel"}, {QT_TRANSLATE_NOOP("TDlgBel", "Breite"), "Bbel"}},
     "m<SUP>3</SUP>/(m<SUP>2</SUP>*h)", true},
    {"tsSchlauch", {{QT_TRANSLATE_NOOP("TDlgBel", "Länge"), "Lbel"}, {QT_TRANSLATE_NOOP("TDlgBel", "Durchmesser"), "Dbel"}},
     "m<SUP>3</SUP>/(m*h)", false},
};

// The three loadings and their fields.
struct Loading {
    const char* caption;
    const char* q;
    const char* ssotr;
    const char* dp;
};
// Every type page gets these same field names, so a field such as qMAX has one binding on each
// type page.
const Loading kLoadings[3] = {
    {QT_TRANSLATE_NOOP("TDlgBel", "Kenndaten bei maximaler Beaufschlagung"), "qMAX", "ssotrMAX", "dpMAX"},
    {QT_TRANSLATE_NOOP("TDlgBel", "Kenndaten bei mittlerer Beaufschlagung"), "qMITTEL", "ssotrMITTEL", "dpMITTEL"},
    {QT_TRANSLATE_NOOP("TDlgBel", "Kenndaten bei minimaler Beaufschlagung"), "qMIN", "ssotrMIN", "dpMIN"},
};

// Unit texts hold markup such as <SUP>, hence an HTML label.
QLabel* unitLabel(const QString& html, QWidget* parent)
{
    return new THtmlLabel(html, parent);
}

QLineEdit* numberEdit(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(80);
    return e;
}

}  // namespace

TDlgBel::TDlgBel(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgBel"));
    FormCreate();
}

TDlgBel::~TDlgBel() = default;

void TDlgBel::FormCreate()
{
    setWindowTitle(tr("Belüfterdaten"));
    setModal(false);
    // The translated names fill the type combo and are matched against BAUFORM to find a row's
    // page.
    FTypeNames = {tr("Rohr").toStdString(),     tr("Teller").toStdString(),   tr("Platte").toStdString(),
                  tr("Fläche").toStdString(),   tr("Streifen").toStdString(), tr("Schlauch").toStdString()};

    auto* root = new QHBoxLayout(this);

    // The list is read-only; picking a line is handled by the currentCellChanged handler below,
    // which may refuse the move.
    DBGrid1 = new QTableWidget(0, 1, this);
    gridDelegate(DBGrid1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({tr("Bezeichnung")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setWordWrap(false);
    DBGrid1->setMinimumWidth(300);
    root->addWidget(DBGrid1, 1);

    auto* right = new QVBoxLayout;
    root->addLayout(right, 0);

    // Navigator.
    auto* nav = new QHBoxLayout;
    nav->setSpacing(2);
    // The member-function pointer fits only void slots; Post returns bool, so NavPost has no slot
    // here and is connected by a lambda below.
    struct NavButton {
        QToolButton** button;
        const char* name;
        const char* text;
        const char* hint;
        void (TDlgBel::*slot)();
    } buttons[] = {
        {&NavFirst, "NavFirst", "|◀", QT_TR_NOOP("Erster Datensatz"), &TDlgBel::First},
        {&NavPrior, "NavPrior", "◀", QT_TR_NOOP("Voriger Datensatz"), &TDlgBel::Prior},
        {&NavNext, "NavNext", "▶", QT_TR_NOOP("Nächster Datensatz"), &TDlgBel::Next},
        {&NavLast, "NavLast", "▶|", QT_TR_NOOP("Letzter Datensatz"), &TDlgBel::Last},
        {&NavInsert, "NavInsert", "+", QT_TR_NOOP("Datensatz einfügen"), &TDlgBel::Insert},
        {&NavDelete, "NavDelete", "−", QT_TR_NOOP("Datensatz löschen"), &TDlgBel::Delete},
        {&NavPost, "NavPost", "✓", QT_TR_NOOP("Daten speichern"), nullptr},
    };
    for (const NavButton& b : buttons) {
        auto* t = new QToolButton(this);
        t->setObjectName(QString::fromLatin1(b.name));
        t->setText(QString::fromUtf8(b.text));
        t->setToolTip(tr(b.hint));
        t->setMinimumWidth(30);
        *b.button = t;
        nav->addWidget(t);
        if (b.slot) connect(t, &QToolButton::clicked, this, b.slot);
    }
    connect(NavPost, &QToolButton::clicked, this, [this] { Post(); });
    nav->addStretch(1);
    right->addLayout(nav);

    // General data.
    gbAllgemein = new QGroupBox(tr("Allgemeine Angaben"), this);
    gbAllgemein->setObjectName(QStringLiteral("gbAllgemein"));
    auto* general = new QGridLayout(gbAllgemein);
    // The designation becomes the record's aerator name when the aerator is chosen.
    auto* bez = new TRecordTextEdit(gbAllgemein);
    bez->SetTypedLimit(255);
    edBEZ = bez;
    edBEZ->setObjectName(QStringLiteral("edBEZ"));
    DBComboBox1 = new QComboBox(gbAllgemein);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->setEditable(true);
    DBComboBox1->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& t : FTypeNames) DBComboBox1->addItem(FromStd(t));
    general->addWidget(new QLabel(tr("Bezeichnung"), gbAllgemein), 0, 0);
    general->addWidget(edBEZ, 0, 1);
    general->addWidget(new QLabel(tr("Typ"), gbAllgemein), 1, 0);
    general->addWidget(DBComboBox1, 1, 1);
    general->setColumnStretch(1, 1);
    right->addWidget(gbAllgemein);
    // Page -1 marks the general box, so FieldEdit(-1, "BEZ") finds edBEZ.
    FBindings.append({-1, QStringLiteral("BEZ"), edBEZ});

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Pages go in type order, so the stack index equals the type index. The extra page at index
    // kAeratorTypeCount is shown for a type not in the list (see srcdDataChange).
    for (int p = 0; p < kAeratorTypeCount; ++p) PageControl1->addWidget(CreateTypePage(p));
    // An empty page for a type that is not in the list.
    auto* none = new QWidget(PageControl1);
    none->setObjectName(QStringLiteral("tsNone"));
    PageControl1->addWidget(none);
    right->addWidget(PageControl1);
    right->addStretch(1);

    // Connected only after all type pages exist, because CreateTypePage appends to FBindings. The
    // check on isModified keeps focus leaving an untouched edit from taking its text again.
    for (const Binding& b : FBindings)
        connect(b.edit, &QLineEdit::editingFinished, this, [this, b] {
            if (!FLoading && b.edit->isModified()) TakeEdit(b);
        });
    // setCurrentText in LoadRow fires this as well; DBComboBox1Change returns early under
    // FLoading.
    connect(DBComboBox1, &QComboBox::currentTextChanged, this, [this] { DBComboBox1Change(); });
    // setCurrentCell from FillGrid, LoadRow and ShowCurrentRowInGrid runs under FLoading or on the
    // same row, so only a user's choice reaches MoveTo.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (FLoading || row == GridRow()) return;
        if (MoveTo(row)) return;
        // A refused move leaves the list on the row being edited.  A mouse
        // press selects the row it was pressed on after this handler has
        // run: the list is put back once the press is handled as well.
        ShowCurrentRowInGrid();
        QMetaObject::invokeMethod(this, [this] { ShowCurrentRowInGrid(); }, Qt::QueuedConnection);
    });

    // FillGrid first: LoadRow selects the current line, which must already exist in the list.
    FillGrid();
    LoadRow();
}

QWidget* TDlgBel::CreateTypePage(int p)
{
    const TypePage& decl = kTypePages[p];
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QString::fromLatin1(decl.name));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);

    // Captures p and decl by reference. The object name joins field and page, for example
    // "edLbel_tsRohr", and the binding records page p.
    auto addLine = [&](QGridLayout* g, int row, const QString& label, const char* field, const QString& unit) {
        g->addWidget(new QLabel(label, g->parentWidget()), row, 0);
        QLineEdit* e = numberEdit(g->parentWidget());
        e->setObjectName(QStringLiteral("ed%1_%2").arg(QString::fromLatin1(field), QString::fromLatin1(decl.name)));
        g->addWidget(e, row, 1);
        g->addWidget(unitLabel(unit, g->parentWidget()), row, 2);
        FBindings.append({p, QString::fromLatin1(field), e});
    };

    auto* dims = new QGroupBox(tr("Abmessungen"), page);
    auto* dimGrid = new QGridLayout(dims);
    int row = 0;
    // row advances only for present dimensions, so Teller's single diameter lands in row 0.
    for (const TypePage::Dim& d : decl.dims)
        if (d.field) addLine(dimGrid, row++, tr(d.label), d.field, QStringLiteral("mm"));
    dimGrid->setRowStretch(3, 1);
    dimGrid->setColumnStretch(0, 1);
    dimGrid->setColumnMinimumWidth(0, 160);
    grid->addWidget(dims, 0, 0);

    const QString flow = decl.strip ? tr("Durchsatz") : tr("Luftvol.strom");
    const QString transfer = decl.strip ? tr("Spez. O2-Eintrag") : tr("Spez. Sauerstoffeintrag");
    const QString loss = tr("Druckverlust");
    for (int i = 0; i < 3; ++i) {
        auto* box = new QGroupBox(tr(kLoadings[i].caption), page);
        auto* g = new QGridLayout(box);
        addLine(g, 0, flow, kLoadings[i].q, QString::fromLatin1(decl.flowUnit));
        addLine(g, 1, transfer, kLoadings[i].ssotr, QStringLiteral("g/(m<SUP>3</SUP>*m)"));
        addLine(g, 2, loss, kLoadings[i].dp, QStringLiteral("hPa"));
        g->setColumnStretch(0, 1);
        g->setColumnMinimumWidth(0, 160);
        // Boxes flow around the dimensions box at (0,0): i=0 goes to (0,1), i=1 to (1,0), i=2 to
        // (1,1).
        grid->addWidget(box, (i + 1) / 2, (i + 1) % 2);
    }
    return page;
}

// Field names are compared without case, so names from aeratorSizeFields or "qMIN" match the
// bindings. For type -1 only page -1 (BEZ) can match.
QLineEdit* TDlgBel::FieldEdit(int page, const QString& field) const
{
    for (const Binding& b : FBindings)
        if (b.page == page && b.field.compare(field, Qt::CaseInsensitive) == 0) return b.edit;
    return nullptr;
}

void TDlgBel::Message(const QString& text)
{
    if (OnMessage) OnMessage(text);
    else QMessageBox::warning(this, windowTitle(), text);
}

// --- Catalogue file ---------------------------------------------------------------

QString TDlgBel::Init(const QString& aFileName)
{
    // Changes typed but not yet posted belong to the catalogue that is written
    // first; an edit that holds no number is named and keeps its old value.
    if (RowChanged() && !Post() && RowProblem().isEmpty()) Post();
    // Clears a new row and any leftovers before the table is replaced.
    Cancel();
    const IoResult r = FCatalogue.init(aFileName.toStdString());
    FillGrid();
    LoadRow();
    // Listeners reread names and rows, since the whole table may differ.
    emit CatalogueChanged();
    return FromStd(r.message);
}

void TDlgBel::FormClose()
{
    // Only posted rows reach the file.
    Cancel();
    // Cancel first, so only records already posted are saved.
    const IoResult r = FCatalogue.save();
    if (!r.message.empty()) Message(FromStd(r.message));  // a failure, or a notice about a saved file
    // A catalogue that came from no file has none to be written to: its
    // changes hold for this session only, which the user is told.
    else if (r && FCatalogue.changed() && FCatalogue.fileName().empty())
        Message(tr("Die Änderungen am Belüfterkatalog können nicht gespeichert werden: Es wurde keine Katalogdatei "
                   "\"diffair.csv\" geladen. Die Änderungen gelten nur bis zum Programmende."));
}

void TDlgBel::reject()
{
    // Closing by the window's close button or Escape: changes not yet posted
    // are taken over only when the user says so.
    if (RowChanged()) {
        const QString question = tr("Änderungen übernehmen?");
        const QMessageBox::StandardButton answer =
            OnCloseQuestion ? OnCloseQuestion(question)
                            : QMessageBox::question(this, windowTitle(), question,
                                                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                                    QMessageBox::Yes);
        if (answer == QMessageBox::Yes) {
            // A refused post leaves the dialog open on the row so the user can correct it. No
            // falls through to FormClose, whose Cancel drops the changes.
            if (!Post()) return;  // the message named the edit; the window stays open
        } else if (answer != QMessageBox::No) {
            return;
        }
    }
    FormClose();
    QDialog::reject();
}

// --- Rows ---------------------------------------------------------------------------

FieldValue TDlgBel::StoredValue(const std::string& field) const
{
    const MemTable& t = FCatalogue.dB;
    const int fi = t.fieldIndex(field);
    // A new row is not in the table, so all its stored values are empty. The same holds for an
    // unknown field or a table without a current record.
    if (FInserting || fi < 0 || t.recNo() < 0) return FieldValue();
    return t.valueAt(t.recNo(), fi);
}

FieldValue TDlgBel::CurrentValue(const std::string& field) const
{
    const auto it = FPending.find(field);
    return it != FPending.end() ? it->second : StoredValue(field);
}

QString TDlgBel::FieldText(const QString& field) const
{
    const MemTable& t = FCatalogue.dB;
    const int fi = t.fieldIndex(field.toStdString());
    const FieldValue v = CurrentValue(field.toStdString());
    if (fi < 0 || std::holds_alternative<std::monostate>(v)) return QString();
    // Float fields are shown in the locale's number format. An empty value shows as blank rather
    // than 0.
    if (t.field(fi).type == FieldType::Float) return FromStd(formatGeneralNf(valueAsDouble(v), NumberFormatFromLocale()));
    return FromStd(valueAsText(v));
}

int TDlgBel::GridRow() const { return FInserting ? FInsertAt : FCatalogue.dB.recNo(); }

int TDlgBel::GridRowCount() const { return FCatalogue.dB.recordCount() + (FInserting ? 1 : 0); }

void TDlgBel::FillGrid()
{
    FLoading = true;
    const MemTable& t = FCatalogue.dB;
    std::vector<std::string> names = aeratorNames(t);
    if (FInserting)
        names.insert(names.begin() + FInsertAt, valueAsText(CurrentValue("BEZ")));
    DBGrid1->setRowCount(static_cast<int>(names.size()));
    for (int row = 0; row < static_cast<int>(names.size()); ++row)
        DBGrid1->setItem(row, 0, new QTableWidgetItem(FromStd(names[static_cast<size_t>(row)])));
    if (GridRow() >= 0) DBGrid1->setCurrentCell(GridRow(), 0);
    FLoading = false;
}

void TDlgBel::ShowCurrentRowInGrid()
{
    const int row = GridRow();
    if (row < 0 || row >= DBGrid1->rowCount()) return;
    FLoading = true;
    // ClearAndSelect with Rows also removes a selection a mouse press left on another line.
    DBGrid1->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    FLoading = false;
}

void TDlgBel::LoadRow()
{
    FLoading = true;
    // Without a current row (empty table, no insertion) the boxes are disabled and the edits stay
    // empty.
    const bool haveRow = GridRow() >= 0;
    for (const Binding& b : FBindings) {
        b.edit->setText(FieldText(b.field));
        // Cleared so that editingFinished does not take the loaded text as a user change.
        b.edit->setModified(false);
    }
    DBComboBox1->setCurrentText(FieldText(QStringLiteral("BAUFORM")));
    gbAllgemein->setEnabled(haveRow);
    PageControl1->setEnabled(haveRow);
    if (haveRow) DBGrid1->setCurrentCell(GridRow(), 0);
    FLoading = false;
    // Called after FLoading is reset, because the combo's own change handler ignored the
    // setCurrentText above.
    srcdDataChange();
    UpdateNavigator();
}

void TDlgBel::UpdateNavigator()
{
    const int row = GridRow();
    const int count = GridRowCount();
    NavFirst->setEnabled(row > 0);
    NavPrior->setEnabled(row > 0);
    NavNext->setEnabled(row >= 0 && row < count - 1);
    NavLast->setEnabled(row >= 0 && row < count - 1);
    NavDelete->setEnabled(count > 0);
    NavPost->setEnabled(count > 0);
}

bool TDlgBel::ParseEdit(const Binding& b, FieldValue& value) const
{
    const MemTable& t = FCatalogue.dB;
    const int fi = t.requireField(b.field.toStdString());
    const QString text = b.edit->text();
    value = FieldValue();
    // A string field never fails: its text is cut by utf8Left to the field's size.
    if (t.field(fi).type == FieldType::String) {
        // Cut to the field's size as the table would store it.
        std::string s = text.toStdString();
        if (t.field(fi).size > 0) s = utf8Left(s, static_cast<size_t>(t.field(fi).size));
        value = s;
        return true;
    }
    // A blank number edit means an empty field, not 0.
    if (text.trimmed().isEmpty()) return true;
    double d = 0;
    if (!parseNumber(text.toStdString(), NumberFormatFromLocale().decimalSep, d, true)) return false;
    value = d;
    return true;
}

int TDlgBel::CurrentType() const
{
    // Uses CurrentValue, so a type chosen but not yet posted already decides which sizes are
    // checked.
    return aeratorTypeIndex(valueAsText(CurrentValue("BAUFORM")), FTypeNames);
}

QString TDlgBel::RowProblem(QString* field) const
{
    // The row as it would be posted: the sizes its type's unit factor is
    // computed from, then its loading range.
    const int type = CurrentType();
    // The first refused size wins and names its field. Otherwise the loading range is checked, and
    // qMIN is named so the focus goes to the minimum flow.
    for (const std::string& size : aeratorSizeFields(type)) {
        const std::string problem = aeratorSizeProblem(type, size, CurrentValue(size));
        if (problem.empty()) continue;
        if (field) *field = FromStd(size);
        return FromStd(problem);
    }
    if (field) *field = QStringLiteral("qMIN");
    return FromStd(
        aeratorLoadingProblem(CurrentValue("qMIN"), CurrentValue("qMAX"), NumberFormatFromLocale().decimalSep));
}

void TDlgBel::SetPending(const std::string& field, const FieldValue& value)
{
    // Typing the stored value back removes the change, so RowChanged can become false again.
    if (sameValue(value, StoredValue(field))) FPending.erase(field);
    else FPending[field] = value;
}

bool TDlgBel::TakeEdit(const Binding& b)
{
    if (GridRow() < 0) return true;
    FieldValue v;
    // A refused text is replaced by the value the row still holds; FPending keeps its previous
    // entry for the field.
    if (!ParseEdit(b, v)) {
        const QString text = b.edit->text();
        b.edit->setText(FieldText(b.field));
        b.edit->setModified(false);
        Message(tr("\"%1\" ist keine gültige Zahl.").arg(text));
        return false;
    }
    // A size the row's type cannot do without, empty or not greater than 0,
    // is refused as well.
    if (const std::string problem = aeratorSizeProblem(CurrentType(), b.field.toStdString(), v); !problem.empty()) {
        b.edit->setText(FieldText(b.field));
        b.edit->setModified(false);
        Message(FromStd(problem));
        return false;
    }
    b.edit->setModified(false);
    SetPending(b.field.toStdString(), v);
    // The same field on the other pages shows the new value.
    FLoading = true;
    // Every type page has its own edit for fields such as qMAX; the others are refilled so all
    // pages agree.
    for (const Binding& other : FBindings)
        if (other.edit != b.edit && other.field == b.field) {
            other.edit->setText(FieldText(b.field));
            other.edit->setModified(false);
        }
    FLoading = false;
    // The list line follows a new designation at once, before the row is posted.
    if (b.field == QLatin1String("BEZ"))
        if (QTableWidgetItem* item = DBGrid1->item(GridRow(), 0)) item->setText(FieldText(b.field));
    return true;
}

void TDlgBel::TakeType()
{
    if (GridRow() < 0) return;
    const std::string type = DBComboBox1->currentText().toStdString();
    // An empty combo text means an empty field; otherwise the text is cut by utf8Left to 40.
    SetPending("BAUFORM", type.empty() ? FieldValue() : FieldValue(utf8Left(type, 40)));
}

bool TDlgBel::TakeEdits()
{
    bool ok = true;
    for (const Binding& b : FBindings)
        if (b.edit->isModified()) ok = TakeEdit(b) && ok;
    return ok;
}

bool TDlgBel::RowChanged() const
{
    if (!FPending.empty()) return true;
    for (const Binding& b : FBindings) {
        if (!b.edit->isModified()) continue;
        FieldValue v;
        // Parses without taking over: a text that holds no number counts as a change, as does any
        // value differing from the current one.
        if (!ParseEdit(b, v) || !sameValue(v, CurrentValue(b.field.toStdString()))) return true;
    }
    return false;
}

bool TDlgBel::Post()
{
    if (GridRow() < 0) return true;
    if (!TakeEdits()) return false;
    MemTable& t = FCatalogue.dB;
    // Nothing to post; a new row with nothing entered never joins the table.
    if (FPending.empty()) return true;
    QString field;
    if (const QString problem = RowProblem(&field); !problem.isEmpty()) {
        Message(problem);
        if (QLineEdit* e = FieldEdit(CurrentType(), field)) e->setFocus();
        return false;
    }

    // The row is checked whole before the table is touched.
    std::vector<std::pair<int, FieldValue>> values;
    // Every field index is looked up before the table is touched.
    for (const auto& [field, value] : FPending) values.emplace_back(t.requireField(field), value);
    const bool inserted = FInserting;
    // Read before FPending is cleared; a new designation changes the list, so listeners are told.
    const bool renamed = FPending.count("BEZ") > 0;
    if (inserted) t.insertAt(FInsertAt);
    try {
        for (const auto& [fi, value] : values) t.set(fi, value);
    } catch (const std::exception&) {
        // A record inserted for this post is deleted again. FInserting and FPending stay, so the
        // user can correct the entries.
        if (inserted) t.deleteRecord();
        Message(tr("Die Eingaben passen nicht in den Datensatz."));
        return false;
    }
    FInserting = false;
    FPending.clear();
    FCatalogue.setChanged();
    FillGrid();
    LoadRow();
    if (inserted || renamed) emit CatalogueChanged();
    return true;
}

void TDlgBel::Cancel()
{
    if (!FInserting && FPending.empty()) {
        // Typed text not yet taken over shows the row again.
        LoadRow();
        return;
    }
    const bool wasInserting = FInserting;
    FInserting = false;
    FPending.clear();
    // A dropped new row needs the list rebuilt. Otherwise only the designation line, which
    // TakeEdit may have changed, is restored.
    if (wasInserting) FillGrid();
    else if (QTableWidgetItem* item = DBGrid1->item(GridRow(), 0)) item->setText(FieldText(QStringLiteral("BEZ")));
    LoadRow();
}

bool TDlgBel::MoveTo(int gridRow)
{
    if (gridRow < 0 || gridRow >= GridRowCount()) return false;
    if (gridRow == GridRow()) return true;
    if (FInserting && !RowChanged()) {
        // A new row with nothing entered is dropped on leaving it.
        if (gridRow > FInsertAt) --gridRow;
        Cancel();
    } else if (!Post()) {
        return false;
    }
    // Without an insertion, a list line and its record number are the same.
    FCatalogue.dB.setRecNo(gridRow);
    LoadRow();
    return true;
}

void TDlgBel::First() { MoveTo(0); }
// At row 0 this asks for -1, which MoveTo refuses.
void TDlgBel::Prior() { MoveTo(GridRow() - 1); }
void TDlgBel::Next() { MoveTo(GridRow() + 1); }
void TDlgBel::Last() { MoveTo(GridRowCount() - 1); }

void TDlgBel::Insert()
{
    // A second insert while the new row is still empty only moves the focus back to it.
    if (FInserting && !RowChanged()) {
        edBEZ->setFocus();
        return;
    }
    if (!Post()) return;
    const MemTable& t = FCatalogue.dB;
    FInserting = true;
    // The new row goes in before the current record, or at 0 in an empty table.
    FInsertAt = t.recNo() < 0 ? 0 : t.recNo();
    FPending.clear();
    FillGrid();
    LoadRow();
    edBEZ->setFocus();
}

void TDlgBel::Delete()
{
    MemTable& t = FCatalogue.dB;
    if (GridRow() < 0) return;
    const QString question = tr("Datensatz löschen?");
    const bool yes = OnConfirm ? OnConfirm(question)
                               : QMessageBox::question(this, windowTitle(), question) == QMessageBox::Yes;
    if (!yes) return;
    // The asked row may be the unsaved new one; Cancel removes it without touching the table.
    if (FInserting) {
        // A new row is not in the table yet: deleting it drops it.
        Cancel();
        return;
    }
    FPending.clear();
    t.deleteRecord();
    FCatalogue.setChanged();
    FillGrid();
    LoadRow();
    emit CatalogueChanged();
}

void TDlgBel::srcdDataChange()
{
    // Chosen from the combo's text, so the page follows the type while it is being picked. An
    // unknown type shows the empty page.
    const int type = aeratorTypeIndex(DBComboBox1->currentText().toStdString(), FTypeNames);
    PageControl1->setCurrentIndex(type < 0 ? kAeratorTypeCount : type);
}

void TDlgBel::DBComboBox1Change()
{
    // Ignores the combo's change while LoadRow or FillGrid fill it.
    if (FLoading) return;
    TakeType();
    srcdDataChange();
}

}  // namespace velmora
