// The page machinery of the design dialog: the 27 pages with their titles and
// message panels, which pages are enabled, loading and refreshing a page by
// its number, the message panels and the window caption.

#include "a131/design_dialog.h"

#include "a131/module_logic.h"
#include "shell/help_context.h"
#include "a131/notes_memo.h"
#include "a131/page_look.h"
#include "core/topic_messages.h"
#include "shell/edit_float.h"
#include "shell/html_label.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

namespace velmora {

namespace {

const char* const kHeadings[kA131PageCount] = {
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Allgemeines"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Größenklasse und Verfahrensspezifikation"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Berechnungsumfang, Lastfälle"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Rücklaufschlamm und Schlammtrockensubstanz"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Nachklärung - Beckengeometrie"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Nachklärung - Einlaufbauwerk"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Belastung (Bemessungslastfall)"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Stickstoffbilanz (Bemessungslastfall)"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Phosphorelimination (Bemessungslastfall)"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Volumen"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Belastung (Lastfall tiefste Temperatur)"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Betrieb bei tiefster Temperatur"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Belastung (Sonderlastfall)"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Sonderlastfall"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Belastung (Lastfall höchste Temperatur)"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Betrieb bei höchster Temperatur"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Lastfall mittlerer Sauerstoffbedarf"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Lastfall mittlerer Sauerstoffbedarf"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Lastfall minimaler Sauerstoffbedarf"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Lastfall minimaler Sauerstoffbedarf"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Sonderlastfall Belüftung"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Sonderlastfall Belüftung"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Sauerstoffbedarf"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Sauerstoffeintrag"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Belüftungssystem"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Luftmenge und Gebläse"),
    QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Säurekapazität"),
};

// The message panels: page, name suffix ("MsgBox" + suffix, "Msg" + suffix),
// whether clicked links go to AnchorClick, and the dialog's fields.
struct PanelDef {
    int page;
    const char* suffix;
    bool anchors;
    QScrollArea* TA131Dlg::*box;
    THtmlLabel* TA131Dlg::*label;
};

const PanelDef kPanels[] = {
    {1, "RZ", false, &TA131Dlg::MsgBoxRZ, &TA131Dlg::MsgRZ},
    {2, "LF", true, &TA131Dlg::MsgBoxLF, &TA131Dlg::MsgLF},
    {3, "RSTS", true, &TA131Dlg::MsgBoxRSTS, &TA131Dlg::MsgRSTS},
    {4, "NBTiefe0", true, &TA131Dlg::MsgBoxNBTiefe0, &TA131Dlg::MsgNBTiefe0},
    {4, "NBTiefe1", true, &TA131Dlg::MsgBoxNBTiefe1, &TA131Dlg::MsgNBTiefe1},
    {4, "NBTiefe2", false, &TA131Dlg::MsgBoxNBTiefe2, &TA131Dlg::MsgNBTiefe2},
    {5, "Einlauf", false, &TA131Dlg::MsgBoxEinlauf, &TA131Dlg::MsgEinlauf},
    {6, "L0", true, &TA131Dlg::MsgBoxL0, &TA131Dlg::MsgL0},
    {7, "NBilanz", true, &TA131Dlg::MsgBoxNBilanz, &TA131Dlg::MsgNBilanz},
    {8, "PElim", true, &TA131Dlg::MsgBoxPElim, &TA131Dlg::MsgPElim},
    {9, "Volumen", true, &TA131Dlg::MsgBoxVolumen, &TA131Dlg::MsgVolumen},
    {10, "L1", true, &TA131Dlg::MsgBoxL1, &TA131Dlg::MsgL1},
    {11, "BetriebL1", true, &TA131Dlg::MsgBoxBetriebL1, &TA131Dlg::MsgBetriebL1},
    {12, "L3", true, &TA131Dlg::MsgBoxL3, &TA131Dlg::MsgL3},
    {13, "BetriebL3", true, &TA131Dlg::MsgBoxBetriebL3, &TA131Dlg::MsgBetriebL3},
    {14, "L2", true, &TA131Dlg::MsgBoxL2, &TA131Dlg::MsgL2},
    {15, "BetriebL2", true, &TA131Dlg::MsgBoxBetriebL2, &TA131Dlg::MsgBetriebL2},
    {16, "L4", true, &TA131Dlg::MsgBoxL4, &TA131Dlg::MsgL4},
    {17, "BetriebL4", true, &TA131Dlg::MsgBoxBetriebL4, &TA131Dlg::MsgBetriebL4},
    {18, "L5", true, &TA131Dlg::MsgBoxL5, &TA131Dlg::MsgL5},
    {19, "BetriebL5", true, &TA131Dlg::MsgBoxBetriebL5, &TA131Dlg::MsgBetriebL5},
    {20, "L6", true, &TA131Dlg::MsgBoxL6, &TA131Dlg::MsgL6},
    {21, "BetriebL6", true, &TA131Dlg::MsgBoxBetriebL6, &TA131Dlg::MsgBetriebL6},
    {22, "OV", true, &TA131Dlg::MsgBoxOV, &TA131Dlg::MsgOV},
    {25, "QL", true, &TA131Dlg::MsgBoxQL, &TA131Dlg::MsgQL},
    {26, "KS", true, &TA131Dlg::MsgBoxKS, &TA131Dlg::MsgKS},
};

constexpr int kMessagePanelHeight = 84;

QString PageName(const char* prefix, int k) { return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k, 2, 10, QLatin1Char('0')); }

}  // namespace

// --- The pages -----------------------------------------------------------------------

void TA131Dlg::BuildPages()
{
    setHelpContext(PageControl1, kPageControlHelpContext);
    for (int k = 0; k < kA131PageCount; ++k) {
        auto* page = new QWidget;
        page->setObjectName(PageName("Page", k));
        page->setProperty("Tag", k);
        setHelpContext(page, a131PageInfo(k).helpContext);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(8, 6, 8, 6);
        layout->setSpacing(6);

        auto* title = new QLabel(tr(kHeadings[k]), page);
        title->setObjectName(PageName("PageTitle", k));
        QFont f = title->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.25);
        title->setFont(f);
        layout->addWidget(title);

        auto* body = new QWidget(page);
        body->setObjectName(PageName("PageBody", k));
        layout->addWidget(body, 1);

        PageControl1->AddPage(page, PageName("Page", k));
        FPageTitles << title;
        FPageBodies << body;
        FPageBoxes << QList<QScrollArea*>();
        FPageLabels << QList<THtmlLabel*>();
    }

    for (const PanelDef& p : kPanels) {
        QWidget* page = PageControl1->Page(p.page);
        THtmlLabel* label = nullptr;
        const QString initial = p.page == 5 ? tr("Meldung") : tr("Meldungen");
        QScrollArea* box = CreateMessagePanel(page, QStringLiteral("MsgBox") + QLatin1String(p.suffix),
                                              QStringLiteral("Msg") + QLatin1String(p.suffix), initial, &label);
        box->setFixedHeight(kMessagePanelHeight);
        static_cast<QVBoxLayout*>(page->layout())->addWidget(box);
        // Of the three basin types of page 4 only the one shown has its panel.
        if (!FPageBoxes[p.page].isEmpty()) box->hide();
        this->*(p.box) = box;
        this->*(p.label) = label;
        FPageBoxes[p.page] << box;
        FPageLabels[p.page] << label;
        if (p.anchors)
            connect(label, &QLabel::linkActivated, this,
                    [this, label](const QString& anchor) { AnchorClick(label, anchor); });
    }

    // The notes of the calculation on page 0.
    auto* notes = new TGroupPanel(tr(" Zugeordnete Dokumente, Verweise und Notizen"), PageBody(0));
    notes->setObjectName(QStringLiteral("pnlMemo"));
    Memo1 = new TNotesMemo(notes->Body);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    setHelpContext(Memo1, 1120);
    Memo1->setFrameShape(QFrame::NoFrame);
    auto* memoLayout = new QVBoxLayout(notes->Body);
    memoLayout->setContentsMargins(2, 2, 2, 2);
    memoLayout->addWidget(Memo1);
    auto* body0 = new QVBoxLayout(PageBody(0));
    body0->setContentsMargins(0, 0, 0, 0);
    body0->addWidget(notes, 1);

    CreatePage00(); CreatePage01(); CreatePage02(); CreatePage03(); CreatePage04(); CreatePage05();
    CreatePage06(); CreatePage07(); CreatePage08(); CreatePage09(); CreatePage10(); CreatePage11();
    CreatePage12(); CreatePage13(); CreatePage14(); CreatePage15(); CreatePage16(); CreatePage17();
    CreatePage18(); CreatePage19(); CreatePage20(); CreatePage21(); CreatePage22(); CreatePage23();
    CreatePage24(); CreatePage25(); CreatePage26();
}

QScrollArea* TA131Dlg::MessageBoxOfPage(int k) const
{
    if (k < 0 || k >= FPageBoxes.size() || FPageBoxes[k].isEmpty()) return nullptr;
    return FPageBoxes[k].first();
}

THtmlLabel* TA131Dlg::MessageLabelOfPage(int k) const
{
    if (k < 0 || k >= FPageLabels.size() || FPageLabels[k].isEmpty()) return nullptr;
    return FPageLabels[k].first();
}

// --- Machinery -----------------------------------------------------------------------

quint8 TA131Dlg::PageLoadCase(int page) { return pageLoadCase(page); }

void TA131Dlg::EnablePages()
{
    const PageSet pages = applyPageRules(DlgData);
    for (int i = 0; i < kA131PageCount && i < PageCount(); ++i) SetPageEnabled(i, pages[static_cast<size_t>(i)]);
    TMainDlg::EnablePages();
}

void TA131Dlg::PageChanged()
{
    TMainDlg::PageChanged();
    setWindowTitle(tr("Berechnung nach Ostrel A-131") + QStringLiteral(" - ") + tr("Seite") + QLatin1Char(' ') +
                   QString::number(ActivePageIndex() + 1));
}

void TA131Dlg::LoadPage()
{
    using Loader = void (TA131Dlg::*)();
    static constexpr Loader kLoaders[kA131PageCount] = {
        &TA131Dlg::LoadPage00, &TA131Dlg::LoadPage01, &TA131Dlg::LoadPage02, &TA131Dlg::LoadPage03,
        &TA131Dlg::LoadPage04, &TA131Dlg::LoadPage05, &TA131Dlg::LoadPage06, &TA131Dlg::LoadPage07,
        &TA131Dlg::LoadPage08, &TA131Dlg::LoadPage09, &TA131Dlg::LoadPage10, &TA131Dlg::LoadPage11,
        &TA131Dlg::LoadPage12, &TA131Dlg::LoadPage13, &TA131Dlg::LoadPage14, &TA131Dlg::LoadPage15,
        &TA131Dlg::LoadPage16, &TA131Dlg::LoadPage17, &TA131Dlg::LoadPage18, &TA131Dlg::LoadPage19,
        &TA131Dlg::LoadPage20, &TA131Dlg::LoadPage21, &TA131Dlg::LoadPage22, &TA131Dlg::LoadPage23,
        &TA131Dlg::LoadPage24, &TA131Dlg::LoadPage25, &TA131Dlg::LoadPage26,
    };
    AIndex = PageLoadCase(APage);
    NoRefresh = true;
    FMode = hasBit(DlgData.L[0].Flags, FlagsBits::Fracht);
    // The page's message panel becomes the current one (a loader may choose
    // another panel of its page).
    ActiveMsgBox = MessageBoxOfPage(APage);
    ActiveMsg = MessageLabelOfPage(APage);
    if (APage < kA131PageCount) {
        try {
            (this->*kLoaders[APage])();
        } catch (const std::exception& e) {
            NoRefresh = false;
            ShowMessage(tr("Die Seite konnte nicht geladen werden: %1").arg(QString::fromStdString(e.what())));
            return;
        }
    }
    NoRefresh = false;
}

void TA131Dlg::RefreshPage()
{
    using Refresher = void (TA131Dlg::*)();
    static constexpr Refresher kRefreshers[kA131PageCount] = {
        &TA131Dlg::RefreshPage00, &TA131Dlg::RefreshPage01, &TA131Dlg::RefreshPage02, &TA131Dlg::RefreshPage03,
        &TA131Dlg::RefreshPage04, &TA131Dlg::RefreshPage05, &TA131Dlg::RefreshPage06, &TA131Dlg::RefreshPage07,
        &TA131Dlg::RefreshPage08, &TA131Dlg::RefreshPage09, &TA131Dlg::RefreshPage10, &TA131Dlg::RefreshPage11,
        &TA131Dlg::RefreshPage12, &TA131Dlg::RefreshPage13, &TA131Dlg::RefreshPage14, &TA131Dlg::RefreshPage15,
        &TA131Dlg::RefreshPage16, &TA131Dlg::RefreshPage17, &TA131Dlg::RefreshPage18, &TA131Dlg::RefreshPage19,
        &TA131Dlg::RefreshPage20, &TA131Dlg::RefreshPage21, &TA131Dlg::RefreshPage22, &TA131Dlg::RefreshPage23,
        &TA131Dlg::RefreshPage24, &TA131Dlg::RefreshPage25, &TA131Dlg::RefreshPage26,
    };
    QWidget* active = PageControl1->currentWidget();
    if (!active) return;
    const int tag = active->property("Tag").toInt();
    if (tag < 0 || tag >= kA131PageCount) return;
    try {
        (this->*kRefreshers[tag])();
    } catch (const std::exception& e) {
        // An arithmetic fault ends the refresh of the page; what it showed before stays.
        ShowMessage(tr("Die Seite konnte nicht berechnet werden: %1").arg(QString::fromStdString(e.what())));
    }
}

bool TA131Dlg::ShowTopicMessages(const QString& topics)
{
    MsgBuffer = StringsFromText(topics);
    const bool any = CollectTopicMessages(MsgBuffer);
    if (any && ActiveMsg) {
        const QString text = StringsText(MsgBuffer);
        if (auto* html = qobject_cast<THtmlLabel*>(ActiveMsg)) html->SetHTMLText(text);
        else ActiveMsg->setText(text);
    }
    return any;
}

bool TA131Dlg::CollectTopicMessages(QStringList& list)
{
    const QString keys = StringsText(list);
    list.clear();
    const NumberFormat nf = LocaleFormat();
    std::vector<std::string> messages;
    for (const std::string& key : splitTopicKeys(keys.toStdString())) CheckTopic(key, DlgData, AIndex, nf, messages);
    for (const std::string& m : messages) list << QString::fromStdString(m);
    return !list.isEmpty();
}

bool TA131Dlg::ShowPageTopicMessages()
{
    const char* topics = a131PageInfo(ActivePageIndex()).topics;
    if (!topics || !*topics) return false;
    const bool any = ShowTopicMessages(QString::fromLatin1(topics));
    // The boxes of pages 4 and 5 also carry results: there only the label follows.
    const int page = ActivePageIndex();
    if (page == 4 || page == 5) {
        if (ActiveMsg) ActiveMsg->setVisible(any);
    } else if (ActiveMsgBox) {
        ActiveMsgBox->setVisible(any);
    }
    return any;
}

void TA131Dlg::InputChanged()
{
    if (!NoRefresh) RefreshPage();
}

void TA131Dlg::ClearTransQ()
{
    clearTakeOverBit(DlgData, AIndex, FlagsBits::TransQ);
    InputChanged();
}

void TA131Dlg::ClearTransC()
{
    clearTakeOverBit(DlgData, AIndex, FlagsBits::TransC);
    InputChanged();
}

void TA131Dlg::ClearTransF()
{
    clearTakeOverBit(DlgData, AIndex, FlagsBits::TransF);
    InputChanged();
}

void TA131Dlg::CopyFlowFromDesign(int k) { copyFlowFromDesign(DlgData, k); }
void TA131Dlg::CopyInflowFromDesign(int k) { copyInflowFromDesign(DlgData, k); }
void TA131Dlg::CopyPeakFactorsFromDesign(int k) { copyPeakFactorsFromDesign(DlgData, k); }

void TA131Dlg::editEnter(QWidget* Sender)
{
    if (auto* edit = qobject_cast<TEditFloat*>(Sender)) edit->selectAll();
}

bool TA131Dlg::gridKSGetCellColor(int ARow, int ACol, const QString& cellText) const
{
    return acidCapacityCellWarns(ARow, ACol, cellText.toStdString(), LocaleFormat());
}

}  // namespace velmora
