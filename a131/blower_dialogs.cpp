/*
 * Provides two dialogs around blower data. TDlgVerd shows the blower catalogue table in a
 * read-only grid. Each time it is shown, it recomputes every row's delivery from the dv* intake
 * conditions and refills the grid. Moving the grid's current row moves the table's current record,
 * and the add button or a double-click passes that record on through OnPostSelection. TDlgEditVerd
 * fills three value frames from one blower and refuses OK until the speed and both efficiencies
 * are in range.
 */
#include "a131/blower_dialogs.h"

#include "a131/load_case_blocks.h"

#include "core/number_format.h"
#include "core/table_store.h"
#include "shell/grid_delegate.h"
#include "shell/locale_format.h"
#include "shell/var_frame.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace velmora {

namespace {

QString FromStd(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// --- TDlgVerd ---------------------------------------------------------------------

TDlgVerd::TDlgVerd(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgVerd"));
    FormCreate();
}

void TDlgVerd::FormCreate()
{
    // These repeat the in-class defaults. A caller may change the dv* values after construction;
    // they take effect at the next Refresh, which runs on every show.
    dvTa = 20;
    dvPa = 1013;
    dvrF = 50;
    dvdP = 500;
    dvHgeo = 0;

    setWindowTitle(tr("Gebläseauswahl"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

    auto* root = new QVBoxLayout(this);
    SMDBGrid1 = new QTableWidget(0, 3, this);
    gridDelegate(SMDBGrid1);
    SMDBGrid1->setObjectName(QStringLiteral("SMDBGrid1"));
    SMDBGrid1->verticalHeader()->hide();
    SMDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    SMDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The data source does not start editing by itself.
    SMDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SMDBGrid1->setWordWrap(false);
    SMDBGrid1->setHorizontalHeaderLabels({tr("Hersteller"), tr("Typ"), tr("Q [m3/h]")});
    root->addWidget(SMDBGrid1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnAdd = new QPushButton(tr("Hinzufügen"), this);
    BtnAdd->setObjectName(QStringLiteral("BtnAdd"));
    // With auto-default off, pressing Enter in the grid does not add a blower by accident.
    BtnAdd->setAutoDefault(false);
    buttons->addWidget(BtnAdd);
    root->addLayout(buttons);
    resize(370, 320);

    connect(BtnAdd, &QPushButton::clicked, this, &TDlgVerd::BtnAddClick);
    connect(SMDBGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        // FillGrid's setRowCount and setCurrentCell emit currentCellChanged; without the FFilling
        // guard, refilling would move the table's record while rows are being rebuilt. The bounds
        // check drops the row -1 that is emitted when the grid empties.
        if (!FFilling && FTable && row >= 0 && row < FTable->recordCount()) FTable->setRecNo(row);
    });
    // A double-click acts exactly like the add button, so the dialog stays open for further picks.
    connect(SMDBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int) { BtnAddClick(); });
}

void TDlgVerd::SetTable(MemTable* table)
{
    FTable = table;
    FillGrid();
}

void TDlgVerd::showEvent(QShowEvent* e)
{
    // Refresh runs before the base showEvent, so the grid already holds the recomputed Q values
    // when the dialog appears.
    FormShow();
    QDialog::showEvent(e);
}

void TDlgVerd::FormShow()
{
    Refresh();
    SMDBGrid1->setColumnWidth(0, 180);
    SMDBGrid1->setColumnWidth(1, 75);
    SMDBGrid1->setColumnWidth(2, 75);
    SMDBGrid1->setHorizontalHeaderItem(2, new QTableWidgetItem(tr("Q [m3/h]")));
}

void TDlgVerd::Refresh()
{
    if (!FTable) return;
    try {
        // The fields go in this order: Ta, Pa, rF, dP, Hgeo.
        refreshBlowerDeliveries(*FTable, IntakeConditions{dvTa, dvPa, dvrF, dvdP, dvHgeo});
    } catch (const std::exception& e) {
        const QString text = tr("Die Förderströme des Gebläsekatalogs können nicht berechnet werden: %1")
                                 .arg(exceptionText(e));
        // A failed computation only reports; the grid is still refilled below with whatever Q
        // values the table holds.
        if (OnMessage) OnMessage(text);
        else QMessageBox::warning(this, windowTitle(), text);
    }
    FillGrid();
}

void TDlgVerd::FillGrid()
{
    FFilling = true;
    // Without a table, the grid is emptied to zero rows.
    const int rows = FTable ? FTable->recordCount() : 0;
    SMDBGrid1->setRowCount(rows);
    const NumberFormat nf = NumberFormatFromLocale();
    const int maker = FTable ? FTable->fieldIndex("Hersteller") : -1;
    const int type = FTable ? FTable->fieldIndex("Typ") : -1;
    const int q = FTable ? FTable->fieldIndex("Q") : -1;
    for (int row = 0; row < rows; ++row) {
        SMDBGrid1->setItem(row, 0, new QTableWidgetItem(FromStd(FTable->textAt(row, maker))));
        SMDBGrid1->setItem(row, 1, new QTableWidgetItem(FromStd(FTable->textAt(row, type))));
        QString qText;
        // A missing Q field or a null value gives an empty cell rather than 0.
        if (q >= 0 && !FTable->isNullAt(row, q))
            qText = FromStd(formatFloatPicture("#0.0", FTable->floatAt(row, q), nf));
        auto* item = new QTableWidgetItem(qText);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SMDBGrid1->setItem(row, 2, item);
    }
    // This reselects the table's current record in column 0; a recNo of -1 leaves no cell
    // selected.
    if (FTable && FTable->recNo() >= 0) SMDBGrid1->setCurrentCell(FTable->recNo(), 0);
    FFilling = false;
}

void TDlgVerd::BtnAddClick()
{
    // If no callback is set, the click does nothing.
    if (OnPostSelection) OnPostSelection(this);
}

// --- TDlgEditVerd -------------------------------------------------------------------

TDlgEditVerd::TDlgEditVerd(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("DlgEditVerd"));
    setWindowTitle(tr("Verdichter"));

    auto* root = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    root->addWidget(Label1);
    root->addWidget(Label2);

    // The lambda builds one frame, stores it in the member passed by reference, and stacks it in
    // the layout in call order.
    auto frame = [&](TVarFrame3*& f, const char* name, const QString& caption, const QString& unit) {
        f = new TVarFrame3(this);
        f->setObjectName(QString::fromLatin1(name));
        f->SetBezeichnung(caption);
        f->SetPrompt(tr("Gewählt"));
        f->SetEinheit(unit);
        f->SetHinweis(QString());
        f->setFixedSize(260, 55);
        root->addWidget(f);
    };
    frame(VarDrz, "VarDrz", tr("Drehzahl"), QStringLiteral("1/Min"));
    frame(VarEtaMot, "VarEtaMot", tr("Wirkungsgrad Antriebsmotor"), QString());
    frame(VarEtaFU, "VarEtaFU", tr("Wirkungsgrad Frequenzumrichter"), QString());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("Abbrechen"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    root->addSpacing(6);
    root->addLayout(buttons);
    // The dialog takes the layout's size hint and cannot be resized by the user.
    root->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOK, &QPushButton::clicked, this, &TDlgEditVerd::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TDlgEditVerd::reject);
}

QString TDlgEditVerd::SpeedRange(qint64 nmin, qint64 nmax)
{
    // The translated text is the printf format; %5u pads each number to five places, e.g. 600 and
    // 3000 give "Bereich:   600 -  3000 1/Min".
    return QString::asprintf(tr("Bereich: %5u - %5u 1/Min").toUtf8().constData(), static_cast<unsigned>(nmin),
                             static_cast<unsigned>(nmax));
}

void TDlgEditVerd::SetBlower(const QString& maker, const QString& type, qint64 nmin, qint64 nmax, qint64 n,
                             double etaMot, double etaFU)
{
    Label1->setText(maker);
    Label2->setText(type);
    VarDrz->SetLimits(SpeedRange(nmin, nmax), 0, static_cast<long double>(nmin), static_cast<long double>(nmax), 0, 0);
    VarDrz->SetValue(static_cast<long double>(n));
    // The hint reads, for example, "Richtwert: 0,95" under a decimal-comma locale.
    const QString guide = tr("Richtwert:") + QLatin1Char(' ') +
                          QString::fromStdString(formatGeneralNf(0.95, NumberFormatFromLocale()));
    VarEtaMot->SetHinweis(guide);
    VarEtaMot->SetValue(etaMot);
    VarEtaFU->SetHinweis(guide);
    VarEtaFU->SetValue(etaFU);
}

void TDlgEditVerd::accept()
{
    // Validate commits any text still being typed, so the checks below read the entered values.
    for (TVarFrame3* f : {VarDrz, VarEtaMot, VarEtaFU}) f->Edit->Validate();
    QString problem;
    // The negated test also refuses a NaN value.
    if (!(VarDrz->Value() > 0)) problem = tr("Die Drehzahl muss größer als 0 sein.");
    // Only the first problem is reported; the speed is checked before the efficiencies.
    for (TVarFrame3* f : {VarEtaMot, VarEtaFU})
        if (problem.isEmpty() && !(f->Value() > 0 && f->Value() <= 1))
            problem = tr("Ein Wirkungsgrad muss größer als 0 und höchstens 1 sein.");
    if (!problem.isEmpty()) {
        if (OnMessage) OnMessage(problem);
        else QMessageBox::warning(this, windowTitle(), problem);
        // Returning without calling QDialog::accept keeps the dialog open for correction.
        return;
    }
    QDialog::accept();
}

}  // namespace velmora
