// Help contexts of windows and controls.  A widget (or action) carries its
// help-context number in the dynamic property "HelpContext"; the context help
// looks for the nearest one from the focused control outwards.
#pragma once

#include <QObject>
#include <QVariant>
#include <QWidget>

namespace velmora {

inline constexpr const char* kHelpContextProperty = "HelpContext";

// Gives o the help context `context`; 0 leaves o without one.
inline void setHelpContext(QObject* o, int context)
{
    if (o && context) o->setProperty(kHelpContextProperty, context);
}

// The help context of o itself (0: none).
inline int ownHelpContext(const QObject* o)
{
    return o ? o->property(kHelpContextProperty).toInt() : 0;
}

// The help context of w, else that of its nearest parent with one (0: none).
inline int helpContextOf(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (const int c = ownHelpContext(w)) return c;
    return 0;
}

}  // namespace velmora
