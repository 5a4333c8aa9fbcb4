// Layout of the design dialog's pages and the ways between them: inputs stay
// where they are while messages come and go, a long message can be read to
// its last line, and every page change (Next, Previous, a message link)
// confirms the focused entry on its own page, then loads and refreshes the
// new page in that order.

#include "a131/design_dialog.h"
#include "a131/module_logic.h"
#include "a131/page_rules.h"
#include "core/calculation.h"
#include "shell/edit_float.h"
#include "shell/folders.h"
#include "shell/html_label.h"
#include "shell/var_frame.h"
#include "tests/a131/dialog_fixture.h"
#include "tests/core/plant_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>
#include <functional>

using namespace velmora;

namespace {

// The dialog with one link more: "NACH2" goes to a frame on page 2, which
// no link of the program does (yet).
class LinkDlg : public testing::TestDlg {
public:
    using TestDlg::TestDlg;

    QList<int> order;  // +page: loaded, -page - 100: refreshed

    void LoadPage() override
    {
        order << APage;
        TestDlg::LoadPage();
    }
    void RefreshPage() override
    {
        order << -ActivePageIndex() - 100;
        TestDlg::RefreshPage();
    }

protected:
    AnchorTarget LinkTarget(const QString& anchor, int page) const override
    {
        if (anchor == QLatin1String("NACH2")) return {AnchorAction::GoTo, "VarNach2"};
        return TestDlg::LinkTarget(anchor, page);
    }
};

// Place of every input the user can click on page k, in dialog coordinates.
QMap<QString, QRect> inputPlaces(TA131Dlg& dlg, int k)
{
    QMap<QString, QRect> out;
    QWidget* page = dlg.Page(k);
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(page) || w->objectName().isEmpty()) continue;
        if (!qobject_cast<TEditFloat*>(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractButton*>(w))
            continue;
        out.insert(w->objectName(), QRect(w->mapTo(&dlg, QPoint(0, 0)), w->size()));
    }
    return out;
}

QString manyLines(int n)
{
    QString s;
    for (int i = 1; i <= n; ++i)
        s += QStringLiteral("<font color=\"#FF0000\">Meldung %1: Berechnung der Denitrifikation wurde abgebrochen, "
                            "weil die Werte nicht zusammenpassen.<br></font>\n")
                 .arg(i);
    return s;
}

// Shows or hides a message on the active page as its refresher does.
void setMessage(TA131Dlg& dlg, const QString& html)
{
    auto* label = qobject_cast<THtmlLabel*>(dlg.ActiveMsg);
    QVERIFY(label && dlg.ActiveMsgBox);
    const bool any = !html.isEmpty();
    if (any) {
        label->SetHTMLText(html);
        label->show();
    }
    const int page = dlg.ActivePageIndex();
    if (page == 4 || page == 5) label->setVisible(any);
    else dlg.ActiveMsgBox->setVisible(any);
    QApplication::processEvents();
}

}  // namespace

class TestPageLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void inputsStayWhenMessagesComeAndGo_data();
    void inputsStayWhenMessagesComeAndGo();
    void longMessagesCanBeReadToTheLastLine();
    void messageLinesAreSingleSpaced();
    void panelsShowTheMessagesOfAPoorPlantWhole();
    void pageChangesConfirmThenLoadThenRefresh_data();
    void pageChangesConfirmThenLoadThenRefresh();
    void refusedEntryKeepsItsPageOnALink();

private:
    // The panel of page k after the message html, with the last line
    // scrolled into view: whether all of the text can be read.
    void checkReadable(int k, const QString& html);
    void show(int k)
    {
        m_dlg->SetActivePage(k);
        m_dlg->PageChanged();
        QApplication::processEvents();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LinkDlg> m_dlg;
};

void TestPageLayout::initTestCase()
{
    testing::pinDialogLocale();
}

void TestPageLayout::init()
{
    QVERIFY(testing::makeTemplateFolder(m_dir));
    m_dlg = testing::makeDialog<LinkDlg>();
    QVERIFY(m_dlg->Execute(mcInitData, TModuleParam(QString()), 0, 0));
    TData plant = testing::makePlant();
    CalculateAll(plant);
    m_dlg->Data() = plant;
    m_dlg->DlgData = plant;
    m_dlg->EnablePages();
}

void TestPageLayout::cleanup()
{
    m_dlg.reset();
    m_dir.reset();
}

void TestPageLayout::inputsStayWhenMessagesComeAndGo_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("smallest") << QSize(0, 0);
    QTest::newRow("large") << QSize(1280, 900);
}

void TestPageLayout::inputsStayWhenMessagesComeAndGo()
{
    QFETCH(QSize, size);
    LinkDlg& dlg = *m_dlg;
    dlg.resize(size);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QStringList moved;
    for (int k = 0; k < kA131PageCount; ++k) {
        if (!dlg.MessageBoxOfPage(k)) continue;
        show(k);
        setMessage(dlg, QString());
        const QMap<QString, QRect> without = inputPlaces(dlg, k);
        QVERIFY2(!without.isEmpty() || k == 22 || k == 26, qPrintable(QString::number(k)));
        for (const QString& text : {manyLines(1), manyLines(40), QString(), manyLines(3)}) {
            setMessage(dlg, text);
            const QMap<QString, QRect> with = inputPlaces(dlg, k);
            for (auto it = without.begin(); it != without.end(); ++it) {
                const QRect now = with.value(it.key());
                if (now != it.value())
                    moved << QStringLiteral("page %1 %2: %3,%4 %5x%6 -> %7,%8 %9x%10")
                                 .arg(k)
                                 .arg(it.key())
                                 .arg(it.value().x())
                                 .arg(it.value().y())
                                 .arg(it.value().width())
                                 .arg(it.value().height())
                                 .arg(now.x())
                                 .arg(now.y())
                                 .arg(now.width())
                                 .arg(now.height());
            }
        }
    }
    moved.removeDuplicates();
    QVERIFY2(moved.isEmpty(), qPrintable(moved.join(QLatin1Char('\n'))));
    dlg.hide();
}

void TestPageLayout::checkReadable(int k, const QString& html)
{
    TA131Dlg& dlg = *m_dlg;
    setMessage(dlg, html);
    QApplication::processEvents();
    QScrollArea* box = dlg.ActiveMsgBox;
    QLabel* label = dlg.ActiveMsg;
    QScrollBar* bar = box->verticalScrollBar();
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    // The label is as high as its wrapped text, and its foot lies in the viewport.
    const int needed = label->heightForWidth(label->width());
    QVERIFY2(label->height() >= needed, qPrintable(QStringLiteral("page %1: %2 < %3").arg(k).arg(label->height()).arg(needed)));
    const int foot = label->mapTo(box->viewport(), QPoint(0, needed)).y();
    QVERIFY2(foot <= box->viewport()->height(),
             qPrintable(QStringLiteral("page %1: foot %2 below %3").arg(k).arg(foot).arg(box->viewport()->height())));
}

void TestPageLayout::longMessagesCanBeReadToTheLastLine()
{
    LinkDlg& dlg = *m_dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    for (int k = 0; k < kA131PageCount; ++k) {
        if (!dlg.MessageBoxOfPage(k)) continue;
        show(k);
        QScrollArea* box = dlg.ActiveMsgBox;
        setMessage(dlg, QString());
        const int least = box->height();
        // Under the inputs (not beside them): grows with its text.
        const bool grows = box->parentWidget() == dlg.Page(k) || k == 4;
        checkReadable(k, manyLines(40));
        if (grows) {
            // Grown as far as the page allows, not further than half of it; the rest scrolls.
            QVERIFY2(box->height() <= qMax(least, dlg.Page(k)->height() / 2), qPrintable(QString::number(k)));
            QVERIFY2(box->verticalScrollBar()->maximum() > 0, qPrintable(QString::number(k)));
            if (QList<int>{4, 5, 7, 9, 11, 13, 15, 17, 19, 21}.contains(k))
                QVERIFY2(box->height() > least + 40, qPrintable(QString::number(k)));
        }
        // A short message: the panel falls back to its least height and shows it whole.
        checkReadable(k, manyLines(1));
        if (grows) QCOMPARE(box->height(), least);
        QCOMPARE(box->verticalScrollBar()->maximum(), 0);
    }
    dlg.hide();
}

void TestPageLayout::messageLinesAreSingleSpaced()
{
    // Topic messages end with a break of their own: each starts one new line,
    // as lines without such a break do; none leaves an empty line behind it.
    const auto height = [](const QString& text) {
        THtmlLabel label;
        label.SetHTMLText(text);
        return label.sizeHint().height();
    };
    const int one = height(QStringLiteral("Eins"));
    const int two = height(QStringLiteral("Eins\nZwei"));
    QVERIFY(two > one);
    QCOMPARE(height(QStringLiteral("<font color=\"#FF0000\">Eins<br></font>\n<font color=\"#808080\">Zwei<BR></font>\n")), two);
    QCOMPARE(height(QStringLiteral("Eins<br/>\nZwei")), two);
    // A break inside a line is kept.
    QCOMPARE(height(QStringLiteral("Eins<br>Zwei")), two);
}

void TestPageLayout::panelsShowTheMessagesOfAPoorPlantWhole()
{
    // A tank far too small, a process factor far too low, phosphate targets
    // below reach: three to seven message lines per process page.
    LinkDlg& dlg = *m_dlg;
    TData plant = testing::makePlant();
    plant.F.VBB *= 0.35;
    plant.F.VE |= VEBits::MB;
    plant.F.VAB = 10;
    for (TLData& L : plant.L) {
        L._SPO4an = 0.1;
        L.VdV = 0.55;
        L._SNO3an = 3;
        L.TSAB = 2.5;
    }
    CalculateAll(plant);
    dlg.DlgData = plant;
    dlg.EnablePages();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    for (int k : {9, 11, 13, 15, 17, 19, 21}) {
        show(k);
        QApplication::processEvents();
        QScrollArea* box = dlg.ActiveMsgBox;
        QVERIFY2(box->isVisibleTo(&dlg), qPrintable(QString::number(k)));
        QVERIFY2(qobject_cast<THtmlLabel*>(dlg.ActiveMsg)->Lines().size() >= 3, qPrintable(QString::number(k)));
        // Every line is in view without scrolling.
        QVERIFY2(box->verticalScrollBar()->maximum() == 0,
                 qPrintable(QStringLiteral("page %1: %2 lines in %3 px").arg(k).arg(qobject_cast<THtmlLabel*>(dlg.ActiveMsg)->Lines().size()).arg(box->height())));
    }
    dlg.hide();
}

void TestPageLayout::pageChangesConfirmThenLoadThenRefresh_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("edit");
    QTest::newRow("link") << "link" << 1 << "edBDCCSBZ";
    QTest::newRow("next") << "next" << 1 << "edBDCCSBZ";
    QTest::newRow("previous") << "previous" << 3 << "VarISV";
}

void TestPageLayout::pageChangesConfirmThenLoadThenRefresh()
{
    QFETCH(QString, way);
    QFETCH(int, from);
    QFETCH(QString, edit);
    LinkDlg& dlg = *m_dlg;
    // The frame the constructed link leads to, on page 2.
    auto* target = new TVarFrame3(dlg.PageBody(2));
    target->setObjectName(QStringLiteral("VarNach2"));
    // All seven load cases are active in the plant.
    for (int k = 1; k < kLoadCaseCount; ++k) QVERIFY(hasBit(dlg.DlgData.L[k].Flags, FlagsBits::Aktiv));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    show(from);

    // A number typed, neither Enter pressed nor the field left.
    QWidget* w = dlg.Page(from)->findChild<QWidget*>(edit);
    auto* e = qobject_cast<TEditFloat*>(w);
    if (auto* frame = qobject_cast<TVarFrameBase*>(w)) e = frame->Edit;
    QVERIFY(e);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("4321"));
    QVERIFY(e->isModified());
    dlg.order.clear();

    if (way == QLatin1String("link")) dlg.AnchorClick(dlg.MsgRZ, QStringLiteral("NACH2"));
    else if (way == QLatin1String("next")) dlg.DlgNextExecute();
    else dlg.DlgPreviousExecute();

    QCOMPARE(dlg.ActivePageIndex(), 2);
    QCOMPARE(double(e->Value()), 4321.0);
    if (from == 1) QCOMPARE(dlg.DlgData.F.BDCCSBZ, 4321.0);
    else QCOMPARE(dlg.DlgData.N.ISV, 4321.0);
    // Confirmed on its own page (refresh of that page), then page 2 loaded, then refreshed.
    QVERIFY2(!dlg.order.isEmpty() && dlg.order.first() == -from - 100, qPrintable(QString::number(dlg.order.value(0))));
    QCOMPARE(dlg.order.mid(dlg.order.indexOf(2)), (QList<int>{2, -102}));
    QVERIFY(!dlg.order.mid(0, dlg.order.indexOf(2)).contains(-102));
    // The load cases that were active still are.
    for (int k = 1; k < kLoadCaseCount; ++k)
        QVERIFY2(hasBit(dlg.DlgData.L[k].Flags, FlagsBits::Aktiv), qPrintable(QString::number(k)));
    if (way == QLatin1String("link")) QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(target->Edit));
    dlg.hide();
}

// A message link that leads to another page leaves an entry the edit
// refuses on its own page, the focus in it, rather than on the link's frame.
void TestPageLayout::refusedEntryKeepsItsPageOnALink()
{
    LinkDlg& dlg = *m_dlg;
    auto* target = new TVarFrame3(dlg.PageBody(2));
    target->setObjectName(QStringLiteral("VarNach2"));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    show(1);
    auto* e = qobject_cast<TEditFloat*>(dlg.Page(1)->findChild<QWidget*>(QStringLiteral("edBDCCSBZ")));
    QVERIFY(e);
    const double before = dlg.DlgData.F.BDCCSBZ;
    const auto check = e->CheckValue;
    e->CheckValue = [](long double) { return QStringLiteral("nicht hier"); };
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("4321"));
    dlg.AnchorClick(dlg.MsgRZ, QStringLiteral("NACH2"));
    QCOMPARE(dlg.ActivePageIndex(), 1);
    QCOMPARE(dlg.DlgData.F.BDCCSBZ, before);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e));
    // Seen once, the link goes ahead.
    dlg.AnchorClick(dlg.MsgRZ, QStringLiteral("NACH2"));
    QCOMPARE(dlg.ActivePageIndex(), 2);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(target->Edit));
    e->CheckValue = check;
    dlg.hide();
}

QTEST_MAIN(TestPageLayout)
#include "tst_page_layout.moc"
