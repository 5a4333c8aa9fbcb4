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
const Loading kLoadings[3] = {
    {QT_TRANSLATE_NOOP("TDlgBel", "Kenndaten bei maximaler Beaufschlagung"), "qMAX", "ssotrMAX", "dpMAX"},
    {QT_TRANSLATE_NOOP("TDlgBel", "Kenndaten bei mittlerer Beaufschlagung"), "qMITTEL", "ssotrMITTEL", "dpMITTEL"},
    {QT_TRANSLATE_NOOP("TDlgBel", "Kenndaten bei minimaler Beaufschlagung"), "qMIN", "ssotrMIN", "dpMIN"},
};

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
    FTypeNames = {tr("Rohr").toStdString(),     tr("Teller").toStdString(),   tr("Platte").toStdString(),
                  tr("Fläche").toStdString(),   tr("Streifen").toStdString(), tr("Schlauch").toStdString()};

    auto* root = new QHBoxLayout(this);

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
    FBindings.append({-1, QStringLiteral("BEZ"), edBEZ});

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    for (int p = 0; p < kAeratorTypeCount; ++p) PageControl1->addWidget(CreateTypePage(p));
    // An empty page for a type that is not in the list.
    auto* none = new QWidget(PageControl1);
    none->setObjectName(QStringLiteral("tsNone"));
    PageControl1->addWidget(none);
    right->addWidget(PageControl1);
    right->addStretch(1);

    for (const Binding& b : FBindings)
        connect(b.edit, &QLineEdit::editingFinished, this, [this, b] {
            if (!FLoading && b.edit->isModified()) StoreEdit(b);
        });
    connect(DBComboBox1, &QComboBox::currentTextChanged, this, [this] { DBComboBox1Change(); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (FLoading || row == FCatalogue.dB.recNo()) return;
        if (!MoveTo(row)) {
            FLoading = true;
            DBGrid1->setCurrentCell(previous, 0);
            FLoading = false;
        }
    });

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
        grid->addWidget(box, (i + 1) / 2, (i + 1) % 2);
    }
    return page;
}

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
    // Edits typed but not yet stored belong to the catalogue that is written first.
    Post();
    const IoResult r = FCatalogue.init(aFileName.toStdString());
    FillGrid();
    LoadRow();
    emit CatalogueChanged();
    return FromStd(r.message);
}

void TDlgBel::FormClose()
{
    Post();
    const IoResult r = FCatalogue.save();
    if (!r.message.empty()) Message(FromStd(r.message));  // a failure, or a notice about a saved file
}

void TDlgBel::reject()
{
    // Closing by the window's close button or Escape.
    FormClose();
    QDialog::reject();
}

// --- Rows ---------------------------------------------------------------------------

QString TDlgBel::FieldText(const QString& field) const
{
    const MemTable& t = FCatalogue.dB;
    const int fi = t.fieldIndex(field.toStdString());
    if (fi < 0 || t.recNo() < 0) return QString();
    const FieldValue& v = t.valueAt(t.recNo(), fi);
    if (std::holds_alternative<std::monostate>(v)) return QString();
    if (t.field(fi).type == FieldType::Float) return FromStd(formatGeneralNf(valueAsDouble(v), NumberFormatFromLocale()));
    return FromStd(valueAsText(v));
}

void TDlgBel::FillGrid()
{
    FLoading = true;
    const MemTable& t = FCatalogue.dB;
    const std::vector<std::string> names = aeratorNames(t);
    DBGrid1->setRowCount(static_cast<int>(names.size()));
    for (int row = 0; row < static_cast<int>(names.size()); ++row)
        DBGrid1->setItem(row, 0, new QTableWidgetItem(FromStd(names[static_cast<size_t>(row)])));
    if (t.recNo() >= 0) DBGrid1->setCurrentCell(t.recNo(), 0);
    FLoading = false;
}

void TDlgBel::LoadRow()
{
    FLoading = true;
    const bool haveRow = FCatalogue.dB.recNo() >= 0;
    for (const Binding& b : FBindings) {
        b.edit->setText(FieldText(b.field));
        b.edit->setModified(false);
    }
    DBComboBox1->setCurrentText(FieldText(QStringLiteral("BAUFORM")));
    gbAllgemein->setEnabled(haveRow);
    PageControl1->setEnabled(haveRow);
    if (haveRow) DBGrid1->setCurrentCell(FCatalogue.dB.recNo(), 0);
    FLoading = false;
    srcdDataChange();
    UpdateNavigator();
}

void TDlgBel::UpdateNavigator()
{
    const int row = FCatalogue.dB.recNo();
    const int count = FCatalogue.dB.recordCount();
    NavFirst->setEnabled(row > 0);
    NavPrior->setEnabled(row > 0);
    NavNext->setEnabled(row >= 0 && row < count - 1);
    NavLast->setEnabled(row >= 0 && row < count - 1);
    NavDelete->setEnabled(count > 0);
    NavPost->setEnabled(count > 0);
}

bool TDlgBel::StoreEdit(const Binding& b)
{
    MemTable& t = FCatalogue.dB;
    if (t.recNo() < 0) return true;
    const int fi = t.requireField(b.field.toStdString());
    FieldValue v;
    const QString text = b.edit->text();
    if (t.field(fi).type == FieldType::String) {
        v = text.toStdString();
    } else if (!text.trimmed().isEmpty()) {
        double d = 0;
        if (!parseNumber(text.toStdString(), NumberFormatFromLocale().decimalSep, d, true)) {
            Message(tr("\"%1\" ist keine gültige Zahl.").arg(text));
            b.edit->setText(FieldText(b.field));
            b.edit->setModified(false);
            return false;
        }
        v = d;
    }
    try {
        const FieldValue before = t.valueAt(t.recNo(), fi);
        t.set(fi, v);
        b.edit->setModified(false);
        if (t.valueAt(t.recNo(), fi) == before) return true;
    } catch (const std::exception&) {
        Message(tr("Der Wert \"%1\" passt nicht in das Feld.").arg(text));
        b.edit->setText(FieldText(b.field));
        b.edit->setModified(false);
        return false;
    }
    FCatalogue.setChanged();
    // The same field on the other pages shows the new value.
    FLoading = true;
    for (const Binding& other : FBindings)
        if (other.edit != b.edit && other.field == b.field) other.edit->setText(FieldText(b.field));
    FLoading = false;
    if (b.field == QLatin1String("BEZ")) {
        if (QTableWidgetItem* item = DBGrid1->item(t.recNo(), 0)) item->setText(text);
        emit CatalogueChanged();
    }
    return true;
}

bool TDlgBel::StoreType()
{
    MemTable& t = FCatalogue.dB;
    if (t.recNo() < 0) return true;
    const std::string type = DBComboBox1->currentText().toStdString();
    const int fi = t.requireField("BAUFORM");
    const FieldValue before = t.valueAt(t.recNo(), fi);
    t.set(fi, type.empty() ? FieldValue() : FieldValue(type));
    if (t.valueAt(t.recNo(), fi) != before) FCatalogue.setChanged();
    return true;
}

bool TDlgBel::Post()
{
    if (FCatalogue.dB.recNo() < 0) return true;
    bool ok = true;
    for (const Binding& b : FBindings)
        if (b.edit->isModified()) ok = StoreEdit(b) && ok;
    StoreType();
    return ok;
}

bool TDlgBel::MoveTo(int row)
{
    MemTable& t = FCatalogue.dB;
    if (row < 0 || row >= t.recordCount()) return false;
    if (!Post()) return false;
    t.setRecNo(row);
    LoadRow();
    return true;
}

void TDlgBel::First() { MoveTo(0); }
void TDlgBel::Prior() { MoveTo(FCatalogue.dB.recNo() - 1); }
void TDlgBel::Next() { MoveTo(FCatalogue.dB.recNo() + 1); }
void TDlgBel::Last() { MoveTo(FCatalogue.dB.recordCount() - 1); }

void TDlgBel::Insert()
{
    if (!Post()) return;
    MemTable& t = FCatalogue.dB;
    t.insertAt(t.recNo() < 0 ? 0 : t.recNo());
    FCatalogue.setChanged();
    FillGrid();
    LoadRow();
    edBEZ->setFocus();
    emit CatalogueChanged();
}

void TDlgBel::Delete()
{
    MemTable& t = FCatalogue.dB;
    if (t.recNo() < 0) return;
    const QString question = tr("Datensatz löschen?");
    const bool yes = OnConfirm ? OnConfirm(question)
                               : QMessageBox::question(this, windowTitle(), question) == QMessageBox::Yes;
    if (!yes) return;
    t.deleteRecord();
    FCatalogue.setChanged();
    FillGrid();
    LoadRow();
    emit CatalogueChanged();
}

void TDlgBel::srcdDataChange()
{
    const int type = aeratorTypeIndex(DBComboBox1->currentText().toStdString(), FTypeNames);
    PageControl1->setCurrentIndex(type < 0 ? kAeratorTypeCount : type);
}

void TDlgBel::DBComboBox1Change()
{
    if (FLoading) return;
    StoreType();
    srcdDataChange();
}

}  // namespace velmora
