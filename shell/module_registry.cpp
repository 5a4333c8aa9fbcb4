/*
 * Keeps one process-wide table of module factories keyed by upper-cased base name, so every lookup
 * ignores case.
 */
#include "shell/module_registry.h"

#include <QHash>

namespace velmora {

namespace {

QHash<QString, TModuleFactory>& registry()
{
    static QHash<QString, TModuleFactory> modules;
    return modules;
}

}  // namespace

void RegisterBuiltInModule(const QString& shortCut, TModuleFactory factory)
{
    // Inserting replaces any factory already stored under the same name.
    registry().insert(shortCut.toUpper(), std::move(factory));
}

TModuleFactory BuiltInModule(const QString& shortCut)
{
    return registry().value(shortCut.toUpper());
}

void ClearBuiltInModules()
{
    registry().clear();
}

}  // namespace velmora
