// What the scene script's reader keeps while it reads: the item, group and
// action being defined, the condition parser and the group's item defaults.
#pragma once

#include "orn2/Hash.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/script/ScriptReaderContext.h"

namespace Orn {
class ExpressionParser;
}
class HOAction;
class HOGroup;
class HOItem;

// Made by the scene's context factory for one reading of a scene script.
class HOLoadCtx : public ScriptReaderContext {
public:
    HOLoadCtx();
    // Deletes the parser.
    ~HOLoadCtx() override;
    HOLoadCtx(const HOLoadCtx&) = delete;
    HOLoadCtx& operator=(const HOLoadCtx&) = delete;

    // The item being defined (item scope), or null.
    Orn::SmartPtr<HOItem> pItem;
    // The group being defined (group scope), or null.
    Orn::SmartPtr<HOGroup> pGroup;
    // The action that "Do" and "Condition" lines extend, or null; not owned.
    HOAction* pAction;
    // The condition parser; owned.
    Orn::ExpressionParser* pParser;
    // The class given to the items defined next in the current group.
    int nItemClass;
    // Tags every following item of the current group starts with.
    Orn::Hash<Orn::String, Orn::String> hDefaultTags;
};
