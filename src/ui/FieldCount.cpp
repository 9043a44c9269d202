/*
 * Shows a number held by another component as text, found by type and field name at run time. Each
 * update looks for the component if none is held, reads the field as a generic value, rounds it
 * and compares it with the count last written. A language change clears that remembered count, so
 * the next update writes the prefix again.
 */
#include "ui/FieldCount.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Text.h"
#include "ui/Wording.h"

namespace grim {

GRIM_REGISTER(FieldCount) {
    t.field("source", &FieldCount::source, "the object holding the count (or above it)");
    t.field("component", &FieldCount::component, "type name of the component with the count");
    t.field("field", &FieldCount::field, "level-data name of the count field");
    t.field("prefix", &FieldCount::prefix, "shown before the number");
    t.field("text", &FieldCount::text, "where the count is shown");
}

namespace {

// Depth first: an object's own components are tried before its children, so the nearest match down
// the first branch wins.
const Component* findOfType(const GameObject& o, std::string_view type) {
    for (const auto& c : o.components())
        if (c->type().name == type) return c.get();
    for (const auto& child : o.children())
        if (const Component* c = findOfType(*child, type)) return c;
    return nullptr;
}

} // namespace

void FieldCount::update() {
    if (!text) return;
    // The field's description belongs to the type of the component found, so both are looked up
    // together; a failed search is tried again on the next update.
    if (!holder_) {
        holder_ = source ? const_cast<Component*>(findOfType(*source, component)) : nullptr;
        info_ = holder_ ? holder_->type().field(field) : nullptr;
    }
    const Value v = info_ && holder_ ? info_->write(*holder_) : Value();
    const std::optional<int> count =
        v.isNumber() ? std::optional<int>(static_cast<int>(std::lround(v.asNumber()))) : std::nullopt;
    // With no count, shown_ already matches at the start, so the text must also be empty before
    // skipping; otherwise designed words would stay on screen.
    if (count == shown_ && (count || text->text.empty())) return;
    shown_ = count;
    text->text = count ? Wording(services()).words(prefix) + numberText(*count) : "";
}

} // namespace grim
