// TGridDelegate: the item delegate of the program's value grids.
//
// - Color gives a cell's background (an invalid colour keeps the grid's own).
// - A finished cell edit that confirms what the cell holds stores nothing
//   and calls nothing: where Held gives the number a cell holds, a text that
//   reads as that number (with the locale's separator, as the numeric edits
//   read; the number as the general format writes it counts as well), not
//   the text the cell shows; elsewhere the text the cell had.  Validate gets
//   any other text of a finished cell edit and
//   returns whether it may be stored (it tells the user why it refuses one);
//   a refused text is not stored, the cell keeps its text, and the cell is
//   opened for editing again with the refused text, selected, while its
//   grid is still shown.
// - A number never shows in part: a cell text that is a number and does not
//   fit its cell is drawn as the overflow mark "###" (as many '#' as fit, at
//   least one), and its tool tip gives the whole number.  Other texts are
//   drawn as the grid draws them.
#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

class QAbstractItemView;

namespace velmora {

class TGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    std::function<QColor(int row, int col, const QString& text)> Color;
    std::function<bool(int row, int col, const QString& text)> Validate;
    std::function<std::optional<double>(int row, int col)> Held;

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The text a cell of the given text shows in option's rectangle and font:
    // the text itself, or the overflow mark for a number that does not fit.
    static QString ShownText(const QString& text, const QStyleOptionViewItem& option);
    // The text a cell of view shows as drawn at its present size.
    static QString ShownText(const QAbstractItemView* view, const QModelIndex& index);
    // Whether a text reads as a number written by the program (digits, sign,
    // decimal and group separators, an exponent).
    static bool IsNumberText(const QString& text);
    // The width a cell of view needs to show text whole.
    static int NeededWidth(const QAbstractItemView* view, const QString& text);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    // Opens the cell of editor's view at index for editing again, once the
    // view has closed editor, with text in it, selected.
    static void EditAgain(QWidget* editor, const QModelIndex& index, const QString& text);
};

// What a text shows in room pixels of the font fm: the text itself, or for a
// number that does not fit the overflow mark "###" (as many '#' as fit, at
// least one).  Shared by the value grids and the value labels.
QString numberShownIn(const QString& text, const QFontMetrics& fm, int room);

// The delegate of a grid: the one it has, or a new one installed on it.
TGridDelegate* gridDelegate(QAbstractItemView* view);

}  // namespace velmora
