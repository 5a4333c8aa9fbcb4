// The page machinery of the design dialog: the 27 pages with their titles and
// message panels, which pages are enabled, loading and refreshing a page by
// its number, the message panels and the window caption.

#include "a131/design_dialog.h"

#include "a131/module_logic.h"
#include "shell/help_context.h"
#include "a131/notes_memo.h"
#include "a131/input_rows.h"
#include "a131/load_case_blocks.h"
#include "a131/page_look.h"
#include "a131/page_table.h"
#include "core/topic_messages.h"
#include "shell/edit_float.h"
#include "shell/html_label.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

namespace velmora {

namespace {

// A message panel under a page's body: at least this high, and growing with
// its text up to this share of the page.
constexpr int kMessagePanelHeight = 84;
constexpr double kMessagePanelShare = 0.5;

// The message panels of pages 4 and 5 also carry results: they stay shown
// at the heights their pages give them, and only their labels come and go.
bool PanelCarriesResults(int k) { return k == 4 || k == 5; }

// Message lines into a page's message label (an HTML label or a plain one).
void WriteMessages(QLabel* target, const QStringList& lines)
{
    if (!target) return;
    const QString text = TA131Dlg::StringsText(lines);
    if (auto* html = qobject_cast<THtmlLabel*>(target)) html->SetHTMLText(text);
    else target->setText(text);
}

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
        const A131PageRow& row = a131PageRow(k);
        setHelpContext(page, row.info.helpContext);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(8, 6, 8, 6);
        layout->setSpacing(6);

        auto* title = new QLabel(tr(row.heading), page);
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

    for (int k = 0; k < kA131PageCount; ++k) {
        for (const PanelRow& p : a131PageRow(k).panels) {
            if (!p.suffix) continue;
            QWidget* page = PageControl1->Page(k);
            THtmlLabel* label = nullptr;
            const QString initial = k == 5 ? tr("Meldung") : tr("Meldungen");
            TMessagePanel* box = CreateMessagePanel(page, QStringLiteral("MsgBox") + QLatin1String(p.suffix),
                                                    QStringLiteral("Msg") + QLatin1String(p.suffix), initial, &label);
            box->setFixedHeight(kMessagePanelHeight);
            static_cast<QVBoxLayout*>(page->layout())->addWidget(box);
            // Of the three basin types of page 4 only the one shown has its panel.
            if (!FPageBoxes[k].isEmpty()) box->hide();
            this->*(p.box) = box;
            this->*(p.label) = label;
            FPageBoxes[k] << box;
            FPageLabels[k] << label;
            if (p.anchors)
                connect(label, &QLabel::linkActivated, this,
                        [this, label](const QString& anchor) { AnchorClick(label, anchor); });
        }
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

    for (int k = 0; k < kA131PageCount; ++k) (this->*a131PageRow(k).create)();

    // A panel that its page left under the body grows with its text, from
    // the height its page gave it (84 unless the page set another); so does
    // a panel under the geometry inputs of a basin sheet of page 4.  One
    // that a page placed beside its inputs or between other panels takes
    // the height its place gives it.
    for (int k = 0; k < kA131PageCount; ++k) {
        for (QScrollArea* box : FPageBoxes[k]) {
            auto* panel = qobject_cast<TMessagePanel*>(box);
            if (!panel) continue;
            QWidget* rest = panel->parentWidget() == Page(k) ? PageBody(k) : k == 4 ? panel->parentWidget() : nullptr;
            if (!rest) continue;
            const int least = panel->minimumHeight() > 0 ? panel->minimumHeight() : kMessagePanelHeight;
            panel->GrowWithText(Page(k), rest, least, kMessagePanelShare);
        }
    }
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
    AIndex = PageLoadCase(APage);
    // No refresh while the controls are filled; the switch is restored however the loader ends.
    const NoRefreshScope noRefresh(*this);
    FMode = hasBit(DlgData.L[0].Flags, FlagsBits::Fracht);
    // The page's message panel becomes the current one (a loader may choose
    // another panel of its page).
    ActiveMsgBox = MessageBoxOfPage(APage);
    ActiveMsg = MessageLabelOfPage(APage);
    if (APage >= kA131PageCount) return;
    try {
        (this->*a131PageRow(APage).load)();
    } catch (const std::exception& e) {
        ShowMessage(tr("Die Seite konnte nicht geladen werden: %1").arg(exceptionText(e)));
    }
}

void TA131Dlg::RefreshPage()
{
    QWidget* active = PageControl1->currentWidget();
    if (!active) return;
    const int tag = active->property("Tag").toInt();
    if (tag < 0 || tag >= kA131PageCount) return;
    try {
        (this->*a131PageRow(tag).refresh)();
    } catch (const std::exception& e) {
        // A fault ends the refresh of the page; what it showed before stays.
        ShowMessage(tr("Die Seite konnte nicht berechnet werden: %1").arg(exceptionText(e)));
    }
}

bool TA131Dlg::ShowTopicMessages(const QString& topics)
{
    MsgBuffer = StringsFromText(topics);
    const bool any = CollectTopicMessages(MsgBuffer);
    if (any) WriteMessages(ActiveMsg, MsgBuffer);
    return any;
}

bool TA131Dlg::CollectTopicMessages(QStringList& list)
{
    const QString keys = StringsText(list);
    list.clear();
    const NumberFormat nf = LocaleFormat();
    std::vector<std::string> messages;
    CheckTopics(keys.toStdString(), DlgData, AIndex, nf, messages);
    for (const std::string& m : messages) list << QString::fromStdString(m);
    return !list.isEmpty();
}

bool TA131Dlg::ShowPageTopicMessages()
{
    const char* topics = a131PageInfo(ActivePageIndex()).topics;
    if (!topics || !*topics) return false;
    return ShowPageTopicMessages(QString::fromLatin1(topics));
}

bool TA131Dlg::ShowPageTopicMessages(const QString& topics)
{
    const bool any = ShowTopicMessages(topics);
    // The boxes of pages 4 and 5 also carry results: there only the label follows.
    if (PanelCarriesResults(ActivePageIndex())) {
        if (ActiveMsg) ActiveMsg->setVisible(any);
    } else if (ActiveMsgBox) {
        ActiveMsgBox->setVisible(any);
    }
    return any;
}

bool TA131Dlg::ShowPageNotesAndTopics(const QStringList& notes)
{
    if (notes.isEmpty()) return ShowPageTopicMessages();
    const char* topics = a131PageInfo(ActivePageIndex()).topics;
    MsgBuffer.clear();
    if (topics && *topics) {
        MsgBuffer = StringsFromText(QString::fromLatin1(topics));
        CollectTopicMessages(MsgBuffer);
    }
    QStringList lines;
    for (const QString& note : notes)
        lines << QStringLiteral("<font color=\"#FF0000\">%1</font><br>").arg(note.toHtmlEscaped());
    MsgBuffer = lines + MsgBuffer;
    WriteMessages(ActiveMsg, MsgBuffer);
    if (ActiveMsg) ActiveMsg->setVisible(true);
    if (ActiveMsgBox) ActiveMsgBox->setVisible(true);
    return true;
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

void TA131Dlg::editEnter(QWidget* Sender)
{
    if (auto* edit = qobject_cast<TEditFloat*>(Sender)) edit->selectAll();
}

bool TA131Dlg::gridKSGetCellColor(int ARow, int ACol, const QString& cellText) const
{
    return acidCapacityCellWarns(ARow, ACol, cellText.toStdString(), LocaleFormat());
}

}  // namespace velmora
