/*
 * Builds the monitor window: a separate top-level window whose only child is a plain-text memo
 * filling it edge to edge.
 */
#include "shell/monitor_window.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace velmora {

TFMonitor::TFMonitor(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FMonitor"));
    setWindowTitle(QStringLiteral("Monitor"));
    resize(554, 290);
    Monitor = new QPlainTextEdit(this);
    Monitor->setObjectName(QStringLiteral("Monitor"));
    Monitor->setPlainText(QStringLiteral("Monitor"));
    // With no wrapping and both scroll bars always on, long lines stay on one row and can be
    // scrolled both ways.
    Monitor->setLineWrapMode(QPlainTextEdit::NoWrap);
    Monitor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Monitor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Monitor);
}

}  // namespace velmora
