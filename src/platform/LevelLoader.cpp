/*
 * Builds scene objects from JSON values in a separate staging scene and hands them to the target
 * scene only when the whole load succeeded, so a failed load leaves the target as it was. Reader
 * walks the entries, creating objects and filling component fields, and puts off references to
 * other objects until all of them exist. Template entries are loaded through the template library,
 * and their objects and depth count against the limits of the load that asked. Errors are
 * collected and reading goes on, so one load can report many mistakes. Callers may read a level in
 * portions through StagedLevelRead; loadValue does it in one go.
 */
#include "platform/LevelLoader.h"

#include <algorithm>
#include <set>

#include "platform/AtomicFile.h"
#include "platform/Json.h"
#include "platform/Layers.h"
#include "platform/Scene.h"
#include "platform/Templates.h"

namespace grim {
namespace {

// A key outside these sets is reported as an error, so a misspelt one does not pass unnoticed. A
// template copy has no "components" or "children" key: its components are changed through "set".
const std::set<std::string_view> kObjectKeys{"name", "tag", "layer", "active", "transform", "components", "children"};
const std::set<std::string_view> kTemplateCopyKeys{"template", "name", "tag", "layer", "active", "transform", "set"};
const std::set<std::string_view> kTransformKeys{"position", "rotation", "scale"};

// Reads object entries into a staging scene and binds their references once all exist.
class Reader final : public RefResolver {
public:
    // The label is kept as a view and the scene, asset check and error list as references, so all
    // of them must outlive the reader.
    Reader(std::string_view label, Scene& staging, TemplateLibrary* templates,
           const std::function<std::string(const std::string&)>& assetCheck, std::vector<std::string>& errors,
           const LoadLimits& limits)
        : label_(label), staging_(staging), templates_(templates), assetCheck_(assetCheck), errors_(errors),
          objectsLeft_(limits.objects), deepest_(limits.level) {}

    // The current context is stored with the request, because by the time the reference is bound
    // the reader has moved on and could no longer say which field asked.
    void deferObject(const std::string& path, std::function<void(GameObject*)> bind) override {
        deferred_.push_back({context_, path, nullptr, std::move(bind), {}});
    }
    void deferComponent(const std::string& path, const TypeInfo& type, std::function<void(Component*)> bind) override {
        deferred_.push_back({context_, path, &type, {}, std::move(bind)});
    }
    // An empty result means the asset is accepted, which is also the answer when no check was set.
    std::string checkAsset(const std::string& id) override { return assetCheck_ ? assetCheck_(id) : std::string(); }

    void error(const std::string& where, const std::string& what) {
        // Counting goes on past the maximum although nothing more is stored. The closing "too many
        // errors" line directly follows the last stored error.
        ++errorCount_;
        if (errorCount_ > LevelLoader::kMaxErrors) return;
        errors_.push_back(std::string(label_) + ": " + (where.empty() ? "" : where + ": ") + what);
        if (errorCount_ == LevelLoader::kMaxErrors) errors_.push_back(std::string(label_) + ": too many errors");
    }
    bool failed() const { return errorCount_ > 0; }

    // An object entry at nesting `level` (see LoadLimits).
    GameObject* readObject(const Value& spec, GameObject* parent, const std::string& parentPath, int level);
    // Binds every reference; paths are relative to `root` in a template, from the top level in a level.
    void resolve(GameObject* root);

    // What the load built: its deepest level and how many objects it may still create.
    int deepest() const { return deepest_; }
    std::size_t objectsLeft() const { return objectsLeft_; }
    // Why the load went over its limits, or empty.
    const std::string& overLimits() const { return overLimits_; }

private:
    // A reference waiting to be bound. A null type marks a reference to an object and only
    // bindObject is set; otherwise only bindComponent is.
    struct Deferred {
        std::string context;
        std::string path;
        const TypeInfo* type;
        std::function<void(GameObject*)> bindObject;
        std::function<void(Component*)> bindComponent;
    };

    bool readHeader(const Value& spec, GameObject& o, const std::string& path);
    void readTransform(const Value& spec, GameObject& o, const std::string& path);
    void readComponent(const Value& spec, GameObject& o, const std::string& path);
    // The fields of `spec` (but its `skip` keys) into component `c` of type `type`.
    void readFields(const Value& spec, Component& c, const TypeInfo& type, const std::string& path,
                    const std::set<std::string_view>& skip);
    // A copy's "set" list: fields given to components of the copied tree.
    void readCopySettings(const Value& list, GameObject& copy, const std::string& path);
    GameObject* readTemplateCopy(const Value& spec, GameObject* parent, const std::string& parentPath, int level);
    GameObject* find(GameObject* root, const std::string& path, std::string& why) const;
    // Counts `count` more objects at `level` against the limits; false (reported at `where`) when they are used up.
    bool take(std::size_t count, int level, const std::string& where);
    void overLimit(const std::string& where, const std::string& what, const std::string& why);

    std::string_view label_;
    Scene& staging_;
    TemplateLibrary* templates_;
    const std::function<std::string(const std::string&)>& assetCheck_;
    std::vector<std::string>& errors_;
    std::size_t errorCount_ = 0;
    // Names the field being read, for errors that come up later in resolve; empty outside
    // readFields.
    std::string context_;
    std::vector<Deferred> deferred_;
    std::size_t objectsLeft_;
    int deepest_;
    std::string overLimits_;
    bool exhausted_ = false; // out of objects: nothing more is built
};

std::string joinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

void Reader::overLimit(const std::string& where, const std::string& what, const std::string& why) {
    // Only the first reason is kept, without its place. A non-empty text also tells the callers to
    // skip binding references.
    if (overLimits_.empty()) overLimits_ = why;
    error(where, what);
}

bool Reader::take(std::size_t count, int level, const std::string& where) {
    // Tested before subtracting, since the count is unsigned and would wrap. It is all or nothing:
    // with 3 left, a copy of 5 is refused, and exhausted_ then also stops single objects that
    // would still fit.
    if (count > objectsLeft_) {
        overLimit(where, LevelLoader::tooManyObjects(), LevelLoader::tooManyObjects());
        exhausted_ = true;
        return false;
    }
    objectsLeft_ -= count;
    deepest_ = std::max(deepest_, level);
    return true;
}

// Returns null when the entry cannot become an object. Mistakes in its tag, components or children
// are reported, but the object is still built so that the rest gets checked too; failed() later
// keeps the result out of the target scene.
GameObject* Reader::readObject(const Value& spec, GameObject* parent, const std::string& parentPath, int level) {
    if (exhausted_) return nullptr;
    if (!spec.isObject()) {
        error(parentPath, "expected an object entry, got " + spec.describe());
        return nullptr;
    }
    // Checked before going deeper, which also bounds the recursion. A level equal to kMaxNesting
    // is still accepted.
    if (level > LoadLimits::kMaxNesting) {
        overLimit(parentPath, LevelLoader::tooDeep(), LevelLoader::tooDeep());
        return nullptr;
    }
    // Comes before the name check, because a copy may leave out "name" and keep its template's.
    if (spec.find("template")) return readTemplateCopy(spec, parent, parentPath, level);

    const Value* name = spec.find("name");
    // A slash separates names in reference paths, so a name containing one could never be found.
    if (!name || !name->isString() || name->asString().empty() || name->asString().find('/') != std::string::npos) {
        error(parentPath, "every object needs a \"name\" (a text without '/'), got " +
                              (name ? name->describe() : std::string("none")));
        return nullptr;
    }
    std::string path = joinPath(parentPath, name->asString());
    for (const auto& [key, value] : spec.asObject())
        if (!kObjectKeys.count(key)) error(path, "unknown key \"" + key + "\"");

    // The count is taken before the object is created, so an exhausted load builds nothing more.
    if (!take(1, level, path)) return nullptr;
    GameObject& o = staging_.createObject(name->asString(), parent);
    readHeader(spec, o, path);
    if (const Value* t = spec.find("transform")) readTransform(*t, o, path);
    if (const Value* comps = spec.find("components")) {
        if (!comps->isArray()) error(path, "\"components\" must be an array, got " + comps->describe());
        else
            for (const auto& c : comps->asArray()) readComponent(c, o, path);
    }
    if (const Value* children = spec.find("children")) {
        if (!children->isArray()) error(path, "\"children\" must be an array, got " + children->describe());
        else
            for (const auto& c : children->asArray()) readObject(c, &o, path, level + 1);
    }
    return &o;
}

// Shared by plain objects and template copies. A missing or wrong value leaves the object as it
// was, which for a copy means the template's tag, layer or active flag.
bool Reader::readHeader(const Value& spec, GameObject& o, const std::string& path) {
    bool ok = true;
    if (const Value* tag = spec.find("tag")) {
        if (tag->isString()) o.tag = tag->asString();
        else error(path, "\"tag\" must be a text, got " + tag->describe()), ok = false;
    }
    // A number must be whole and in range: 31 passes, while 32 and 3.5 are reported. The range is
    // tested before the cast to int, which would be undefined for huge values.
    if (const Value* layer = spec.find("layer")) {
        std::optional<int> n;
        if (layer->isString()) n = layerFromName(layer->asString());
        else if (layer->isNumber() && layer->asNumber() >= 0 && layer->asNumber() < kLayerCount &&
                 layer->asNumber() == static_cast<int>(layer->asNumber()))
            n = static_cast<int>(layer->asNumber());
        if (n) o.layer = *n;
        else error(path, "\"layer\" must be a layer name or a number from 0 to 31, got " + layer->describe()), ok = false;
    }
    if (const Value* active = spec.find("active")) {
        if (active->isBool()) o.setActive(active->asBool());
        else error(path, "\"active\" must be true or false, got " + active->describe()), ok = false;
    }
    return ok;
}

// Missing keys keep the present values, so a template copy that gives only "position" retains the
// template's rotation and scale. Each codec returns an empty text on success.
void Reader::readTransform(const Value& spec, GameObject& o, const std::string& path) {
    if (!spec.isObject()) {
        error(path, "\"transform\" must be an object, got " + spec.describe());
        return;
    }
    for (const auto& [key, value] : spec.asObject())
        if (!kTransformKeys.count(key)) error(path, "transform: unknown key \"" + key + "\"");
    auto& t = o.transform();
    std::string err;
    if (const Value* p = spec.find("position"); p && !(err = FieldCodec<Vec3>::read(*p, t.localPosition, *this)).empty())
        error(path, "transform.position: " + err);
    if (const Value* r = spec.find("rotation"); r && !(err = FieldCodec<Quat>::read(*r, t.localRotation, *this)).empty())
        error(path, "transform.rotation: " + err);
    if (const Value* s = spec.find("scale"); s && !(err = FieldCodec<Vec3>::read(*s, t.localScale, *this)).empty())
        error(path, "transform.scale: " + err);
}

void Reader::readComponent(const Value& spec, GameObject& o, const std::string& path) {
    const Value* typeName = spec.isObject() ? spec.find("type") : nullptr;
    if (!typeName || !typeName->isString()) {
        error(path, "every component needs a \"type\" text, got " + (typeName ? typeName->describe() : spec.describe()));
        return;
    }
    const TypeInfo* type = TypeRegistry::instance().find(typeName->asString());
    if (!type) {
        error(path, "unknown component type \"" + typeName->asString() + "\"");
        return;
    }
    // A type can be registered and still have no way to be created; addComponent would throw for
    // it, so it is reported here first.
    if (!type->create) {
        error(path, "component type \"" + type->name + "\" cannot be placed in a level");
        return;
    }
    // "type" picks the component and is not one of its fields, hence it is skipped.
    readFields(spec, o.addComponent(*type), *type, path, {"type"});
}

// One bad field does not stop the others. Fields that are not named keep the value the component
// already has, its default or the one from the template.
void Reader::readFields(const Value& spec, Component& c, const TypeInfo& type, const std::string& path,
                        const std::set<std::string_view>& skip) {
    for (const auto& [key, value] : spec.asObject()) {
        if (skip.count(key)) continue;
        const FieldInfo* field = type.field(key);
        if (!field) {
            error(path, type.name + ": unknown field \"" + key + "\"");
            continue;
        }
        // Must be set before the read, since reading a reference field may call deferObject or
        // deferComponent, which copy it.
        context_ = path + ": " + type.name + "." + key;
        std::string err = field->read(c, value, *this);
        if (!err.empty()) error(path, type.name + "." + key + ": " + err);
    }
    context_.clear();
}

// Changes components the copy already has and never adds any. An entry that fails is reported and
// skipped, and the next ones still apply.
void Reader::readCopySettings(const Value& list, GameObject& copy, const std::string& path) {
    if (!list.isArray()) {
        error(path, "\"set\" must be an array of {\"object\", \"type\", fields...}, got " + list.describe());
        return;
    }
    for (const Value& entry : list.asArray()) {
        const Value* typeName = entry.isObject() ? entry.find("type") : nullptr;
        if (!typeName || !typeName->isString()) {
            error(path, "set: every entry needs a component \"type\", got " +
                            (typeName ? typeName->describe() : entry.describe()));
            continue;
        }
        const Value* objectPath = entry.find("object");
        if (objectPath && !objectPath->isString()) {
            error(path, "set: \"object\" must be a path inside the copy, got " + objectPath->describe());
            continue;
        }
        // Without "object" the entry means the root of the copy.
        const std::string inside = objectPath ? objectPath->asString() : ".";
        const std::string where = inside == "." ? path : joinPath(path, inside);
        GameObject* target = inside == "." ? &copy : copy.findChild(inside);
        if (!target) {
            error(path, "set: the copy has no object at \"" + inside + "\"");
            continue;
        }
        const TypeInfo* type = TypeRegistry::instance().find(typeName->asString());
        // A component of a derived type is accepted as well, but field names are looked up in the
        // type the entry names.
        Component* c = type ? target->getComponent(*type) : nullptr;
        if (!c) {
            error(where, "set: the object has no " + typeName->asString() + " component");
            continue;
        }
        readFields(entry, *c, *type, where, {"type", "object"});
    }
}

GameObject* Reader::readTemplateCopy(const Value& spec, GameObject* parent, const std::string& parentPath, int level) {
    const Value* id = spec.find("template");
    // Until the copy exists, errors are placed at the name the entry asks for, or at the parent
    // when it gives none.
    std::string where = parentPath;
    if (const Value* name = spec.find("name"); name && name->isString()) where = joinPath(parentPath, name->asString());
    if (!id->isString()) {
        error(where, "\"template\" must be a template id, got " + id->describe());
        return nullptr;
    }
    for (const auto& [key, value] : spec.asObject())
        if (!kTemplateCopyKeys.count(key))
            error(where, "unknown key \"" + key + "\" (a template copy takes name, tag, layer, active, transform and set)");
    if (!templates_) {
        error(where, "template \"" + id->asString() + "\": there is no template library");
        return nullptr;
    }
    // The copy's root stands one level below this entry, and all its objects count against this load.
    std::vector<std::string> templateErrors;
    // The template gets only what this load has left, so nested copies share one budget. An entry
    // at level 3 has the root of its copy at level 4.
    TemplateLoad loaded = templates_->load(id->asString(), templateErrors, {level + 1, objectsLeft_});
    auto about = [&](const std::string& e) { return "template \"" + id->asString() + "\": " + e; };
    if (loaded.overLimits) {
        overLimit(where, about(templateErrors.front()), templateErrors.front());
        // Running out of objects ends all building, whereas a copy nested too deep loses only
        // itself.
        if (templateErrors.front() == LevelLoader::tooManyObjects()) exhausted_ = true;
        return nullptr;
    }
    if (!loaded) {
        // Every error inside the template is repeated under the place that asked for the copy,
        // with the template's id in front.
        for (const auto& e : templateErrors) error(where, about(e));
        return nullptr;
    }
    // Nesting is counted from the copy's root: an entry at level 3 whose template has nesting 2
    // reaches level 3 + 1 + 2 = 6.
    if (!take(loaded.tree->objects, level + 1 + loaded.tree->nesting, where)) return nullptr;
    GameObject& o = staging_.instantiate(*loaded.tree->root, parent);
    if (const Value* name = spec.find("name")) {
        if (name->isString() && !name->asString().empty() && name->asString().find('/') == std::string::npos)
            o.name = name->asString();
        else error(where, "\"name\" must be a text without '/', got " + name->describe());
    }
    // Worked out after the renaming, so later messages carry the name the copy ends up with.
    // Header, transform and settings then go on top of the template's values.
    std::string path = joinPath(parentPath, o.name);
    readHeader(spec, o, path);
    if (const Value* t = spec.find("transform")) readTransform(*t, o, path);
    if (const Value* settings = spec.find("set")) readCopySettings(*settings, o, path);
    return &o;
}

// Stricter than GameObject::findChild: an empty part is not skipped, and two siblings of the same
// name are an error. With a null root the search starts at the staging scene's top-level objects.
GameObject* Reader::find(GameObject* root, const std::string& path, std::string& why) const {
    std::string_view rest = path;
    GameObject* at = root;
    bool first = true;
    while (!rest.empty()) {
        auto slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // "." is accepted only as the first part and only with a root: "./Head" is the root's
        // child Head, and "." alone is the root. Without a root it is looked up like any other
        // name.
        if (part == "." && first && root) {
            first = false;
            continue;
        }
        first = false;
        const auto& list = at ? at->children() : staging_.roots();
        GameObject* next = nullptr;
        for (const auto& c : list) {
            if (c->name != part) continue;
            // The search goes on after a match to notice a second one, so a reference never
            // depends on the order of siblings.
            if (next) {
                why = "the path \"" + path + "\" is ambiguous: more than one object is named \"" + std::string(part) + "\"";
                return nullptr;
            }
            next = c.get();
        }
        if (!next) {
            why = "no object at \"" + path + "\"";
            return nullptr;
        }
        at = next;
    }
    // Reached with null only when there is no root and the path is empty; with a root, an empty
    // path gives the root.
    if (!at) why = "an empty object path";
    return at;
}

// Runs after all entries were read, so a reference may name an object that stands later in the
// file. A reference that fails is reported and the remaining ones are still bound.
void Reader::resolve(GameObject* root) {
    for (auto& d : deferred_) {
        std::string why;
        GameObject* target = find(root, d.path, why);
        if (!target) {
            error(d.context, why);
            continue;
        }
        if (!d.type) {
            d.bindObject(target);
            continue;
        }
        // A component of a derived type satisfies the reference too.
        Component* c = target->getComponent(*d.type);
        if (!c) {
            error(d.context, "\"" + d.path + "\" has no " + d.type->name);
            continue;
        }
        d.bindComponent(c);
    }
}

} // namespace

LevelLoader::LevelLoader(TemplateLibrary* templates) : templates_(templates) {}

std::string LevelLoader::tooDeep() {
    return "objects nested deeper than " + std::to_string(LoadLimits::kMaxNesting) +
           " levels (a template copy counts as one level more)";
}

// Besides being shown, this text is compared in readTemplateCopy to tell the object limit from the
// nesting limit, so it must be the same on every call.
std::string LevelLoader::tooManyObjects() {
    return "more than " + std::to_string(LoadLimits::kMaxObjects) +
           " objects in one load (every object of every template copy counts)";
}

bool LevelLoader::loadFile(const std::filesystem::path& file, Scene& scene, std::vector<std::string>& errors) {
    std::string text, why;
    // Messages carry the file name without its folders.
    std::string label = file.filename().string();
    if (!readWholeFile(file, text, &why)) {
        errors.push_back(label + ": " + why);
        return false;
    }
    return loadText(label, text, scene, errors);
}

bool LevelLoader::loadText(std::string_view label, std::string_view json, Scene& scene, std::vector<std::string>& errors) {
    Value level;
    std::string why;
    // Text that does not parse gives a single error, and no staging scene is made for it.
    if (!parseJson(json, level, why)) {
        errors.push_back(std::string(label) + ": " + why);
        return false;
    }
    return loadValue(label, level, scene, errors);
}

bool LevelLoader::loadValue(std::string_view label, const Value& level, Scene& scene, std::vector<std::string>& errors) {
    StagedLevelRead read(*this, std::string(label), level, errors);
    // The largest size_t stands for no limit on the number of entries.
    read.readSome(static_cast<std::size_t>(-1));
    return read.finish(scene);
}

// The member order matters: the reader keeps a view of label and a reference to staging, so both
// must be built before it and destroyed after it.
struct StagedLevelRead::State {
    std::string label;
    Scene staging;
    Reader reader;
    // Points into the caller's Value, which must therefore stay alive and unchanged until the read
    // is finished.
    const Value::Array* entries = nullptr; // nullptr when the file's shape is wrong
    std::size_t next = 0;

    State(const LevelLoader& loader, TemplateLibrary* templates, std::string text,
          std::vector<std::string>& errors)
        : label(std::move(text)), staging(label),
          reader(label, staging, templates, loader.assetCheck, errors, LoadLimits{}) {}
};

StagedLevelRead::StagedLevelRead(const LevelLoader& loader, std::string label, const Value& level,
                                 std::vector<std::string>& errors)
    : state_(std::make_unique<State>(loader, loader.templates_, std::move(label), errors)) {
    Reader& reader = state_->reader;
    const Value* objects = level.find("objects");
    if (!level.isObject()) reader.error("", "a level file must be an object with \"objects\", got " + level.describe());
    else if (!objects || !objects->isArray()) reader.error("", "a level file needs an \"objects\" array");
    else {
        // An unknown key makes the load fail in the end, but the entries are still read so that
        // their errors are reported as well.
        for (const auto& [key, value] : level.asObject())
            if (key != "objects") reader.error("", "unknown key \"" + key + "\"");
        state_->entries = &objects->asArray();
    }
}

StagedLevelRead::~StagedLevelRead() = default;

// Counts top-level entries, each read with its whole subtree. With 10 entries and calls of 4, it
// returns false, false and then true. True means only that nothing is left to read, also when the
// level's shape was wrong; whether the load succeeded is known from finish.
bool StagedLevelRead::readSome(std::size_t entries) {
    State& s = *state_;
    if (!s.entries) return true;
    for (; s.next < s.entries->size() && entries > 0; ++s.next, --entries)
        s.reader.readObject((*s.entries)[s.next], nullptr, "", 0);
    return s.next == s.entries->size();
}

bool StagedLevelRead::finish(Scene& scene) {
    State& s = *state_;
    // Reads whatever earlier calls left over, so finish may be called at any point.
    if (!readSome(static_cast<std::size_t>(-1))) return false;
    // After a limit was hit some objects were never built, and binding would add misleading "no
    // object" errors. Other errors do not prevent it, so bad references show up in the same load.
    if (s.entries && s.reader.overLimits().empty()) s.reader.resolve(nullptr);
    if (s.reader.failed()) return false;
    // The only step that touches the target scene; on failure the staged objects go away with the
    // state.
    scene.adoptObjects(s.staging);
    return true;
}

// Reads a single object entry as a template, with limits handed down from the load that needs it.
// The resulting tree has a null root on failure.
TemplateTree LevelLoader::loadTemplate(std::string_view label, const Value& object, Scene& storage,
                                       std::vector<std::string>& errors, const LoadLimits& limits) {
    Scene staging{std::string(label)};
    Reader reader(label, staging, templates_, assetCheck, errors, limits);
    GameObject* root = reader.readObject(object, nullptr, "", limits.level);
    TemplateTree tree;
    // Filled in before the early return, so the caller can tell a broken limit from an ordinary
    // mistake in the template.
    tree.overLimits = reader.overLimits();
    // Paths inside a template start at its root, so its references do not depend on where a copy
    // is placed.
    if (root && tree.overLimits.empty()) reader.resolve(root);
    if (!root || reader.failed()) return tree;
    // The root pointer is used after this call, which relies on adoption handing over the same
    // objects and not copies.
    storage.adoptObjects(staging);
    tree.root = root;
    // Kept relative to the root, so that it holds at whatever level the template is used: a root
    // at level 4 with its deepest object at level 6 gives 2.
    tree.nesting = reader.deepest() - limits.level;
    // What the budget lost during the load, nested copies included: 50 at the start and 38 left
    // make 12.
    tree.objects = limits.objects - reader.objectsLeft();
    return tree;
}

} // namespace grim
