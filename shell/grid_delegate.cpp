/*
 * Item delegate for the value grids. initStyleOption, which drawing and ShownText both go through,
 * replaces a number that does not fit its cell with '#' marks. helpEvent then shows the whole
 * number as the tooltip when the mark was drawn. setModelData stores nothing for an unchanged
 * edit; it hands other text to Validate and, on refusal, reopens the editor through a queued
 * EditAgain. Color, Held and Validate are optional callbacks set by the grid's owner; gridDelegate
 * makes sure a view has one such delegate.
 */
#include "shell/grid_delegate.h"

#include "shell/edit_float.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyle>
#include <QTableView>
#include <QToolTip>

#include <algorithm>

namespace velmora {

namespace {

// Room a cell leaves beside its text: the style's text margin on each side.
int textMargins(const QStyleOptionViewItem& option)
{
    // Without a widget in the option, the application style supplies the metric.
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    // The focus frame margin plus one pixel on each side: a margin of 2 gives 6 pixels.
    return 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, option.widget) + 1);
}

}  // namespace

bool TGridDelegate::IsNumberText(const QString& text)
{
    const QString t = text.trimmed();
    // At least one digit is required, so "-", "," or a blank text is no number. "1 234,5",
    // "-1.5e-3" and texts with no-break or narrow no-break spaces as group separators are numbers.
    bool digit = false;
    for (const QChar c : t) {
        if (c.isDigit()) {
            digit = true;
            continue;
        }
        if (c != u'-' && c != u'+' && c != u',' && c != u'.' && c != u'e' && c != u'E' && c != u' ' &&
            c != QChar(0x00A0) && c != QChar(0x202F))
            return false;
    }
    return digit;
}

QString numberShownIn(const QString& text, const QFontMetrics& fm, int room)
{
    if (text.isEmpty() || !TGridDelegate::IsNumberText(text)) return text;
    // Only the trimmed width counts, so padding blanks never turn a fitting number into the mark.
    if (fm.horizontalAdvance(text.trimmed()) <= room) return text;
    const int hash = std::max(1, fm.horizontalAdvance(QLatin1Char('#')));
    // Between one and three '#': room 20 with '#' 7 wide gives 2, room 3 gives 1, room 100 gives
    // 3.
    return QString(std::clamp(room / hash, 1, 3), QLatin1Char('#'));
}

QString TGridDelegate::ShownText(const QString& text, const QStyleOptionViewItem& option)
{
    return numberShownIn(text, option.fontMetrics, option.rect.width() - textMargins(option));
}

int TGridDelegate::NeededWidth(const QAbstractItemView* view, const QString& text)
{
    QStyleOptionViewItem o;
    // Builds an option like the view's cells so the margins match those used in drawing.
    o.initFrom(view->viewport());
    o.widget = view;
    // A table draws its grid line inside the cell's width.
    const auto* table = qobject_cast<const QTableView*>(view);
    const int gridLine = table && table->showGrid() ? 1 : 0;
    return view->fontMetrics().horizontalAdvance(text.trimmed()) + textMargins(o) + gridLine;
}

QString TGridDelegate::ShownText(const QAbstractItemView* view, const QModelIndex& index)
{
    const QString text = index.data(Qt::DisplayRole).toString();
    // Only a TGridDelegate changes the shown text; under any other delegate the display text is
    // returned.
    auto* delegate = qobject_cast<TGridDelegate*>(view->itemDelegateForIndex(index));
    if (!delegate) return text;
    QStyleOptionViewItem o;
    o.initFrom(view->viewport());
    o.widget = view;
    o.font = view->font();
    o.fontMetrics = QFontMetrics(o.font);
    // The cell's present rectangle decides whether its number fits; initStyleOption then fills
    // o.text, with the mark where needed.
    o.rect = view->visualRect(index);
    delegate->initStyleOption(&o, index);
    return o.text;
}

void TGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Only cells with display data are checked for overflow.
    if (option->features & QStyleOptionViewItem::HasDisplay) option->text = ShownText(option->text, *option);
    if (!Color) return;
    const QColor c = Color(index.row(), index.column(), index.data().toString());
    // An invalid colour from Color leaves the grid's own background.
    if (c.isValid()) option->backgroundBrush = c;
}

bool TGridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                              const QModelIndex& index)
{
    // A tooltip the model supplies itself takes precedence.
    if (event && view && event->type() == QEvent::ToolTip && index.isValid() &&
        !index.data(Qt::ToolTipRole).isValid()) {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString text = index.data(Qt::DisplayRole).toString();
        // The texts differ only when the mark replaced a number.
        if (o.text != text) {
            // A number shown as the overflow mark: the tip gives it whole.
            QToolTip::showText(event->globalPos(), text.trimmed(), view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void TGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit) return QStyledItemDelegate::setModelData(editor, model, index);
    const QString text = edit->text();
    // Confirmed as it was: nothing to store, nothing to say.  A cell that
    // holds a number is judged by that number, whatever text it shows.
    const std::optional<double> held = Held ? Held(index.row(), index.column()) : std::nullopt;
    long double typed = 0;
    // With a held number and a text that parses, the comparison is numeric; otherwise, including
    // text that does not parse, the raw text is compared with the cell's edit text.
    if (held && TEditFloat::TextToFloat(text, typed)) {
        if (TEditFloat::IsHeldNumber(typed, *held)) return;
    } else if (text == index.data(Qt::EditRole).toString()) {
        return;
    }
    // A refused text is not stored; the editor is reopened with it.
    if (Validate && !Validate(index.row(), index.column(), text)) {
        EditAgain(editor, index, text);
        return;
    }
    model->setData(index, text);
}

void TGridDelegate::EditAgain(QWidget* editor, const QModelIndex& index, const QString& text)
{
    // The editor lives on the view's viewport.
    QWidget* viewport = editor->parentWidget();
    // The editor's parent is the viewport, whose parent is the view.
    auto* view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
    if (!view) return;
    // The QPointer and the persistent index let the delayed call notice a deleted view or a
    // removed row.
    const QPointer<QAbstractItemView> v(view);
    const QPersistentModelIndex at(index);
    // The view closes the refused editor after this commit: the new one opens after that.
    QMetaObject::invokeMethod(
        view,
        [v, at, text] {
            // A grid no longer shown (page changed, dialog closed) is left alone.
            if (!v || !at.isValid() || !v->isVisible()) return;
            v->setCurrentIndex(at);
            v->edit(at);
            // Text is only restored when the opened editor is a line edit.
            auto* again = qobject_cast<QLineEdit*>(v->indexWidget(at));
            if (!again) return;
            again->setText(text);
            again->selectAll();
            again->setFocus();
        },
        Qt::QueuedConnection);
}

TGridDelegate* gridDelegate(QAbstractItemView* view)
{
    if (auto* d = qobject_cast<TGridDelegate*>(view->itemDelegate())) return d;
    // The new delegate is parented to the view and replaces its present delegate.
    auto* d = new TGridDelegate(view);
    view->setItemDelegate(d);
    return d;
}

}  // namespace velmora
