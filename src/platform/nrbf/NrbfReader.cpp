/*
 * Reads a serialized record stream into a Graph in one forward pass, then checks the ids that
 * could not be checked on the way. readGraph starts the parser, whose loop hands each object
 * record to a class, array or string reader; those read their values through readValues, which
 * comes back to the object reader when an object is written inline. Each object gets its own slot
 * in the graph, and whatever contains it holds only a reference by id. The read position and the
 * first error are shared by the whole parser, and a false return unwinds every level. The value,
 * list and graph lookups at the top serve the finished result.
 */
#include "platform/nrbf/NrbfReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <numeric>
#include <utility>

namespace grim::nrbf {

// ---------------------------------------------------------------------------------------------------
// Values

float Value::asSingle() const { return std::bit_cast<float>(static_cast<std::uint32_t>(bits)); }

// Reinterprets the stored bits without converting them or checking the kind, so the caller must
// know it holds a Double. Bits 0x3FF0000000000000 give 1.0.
double Value::asDouble() const { return std::bit_cast<double>(bits); }

// Finds the run by binary search. With one value, three nulls and one value, the runs start at 0,
// 1 and 4; index 3 makes the search stop at the run starting at 4, and the one before it is the
// null run. An index past the end gives a default Value, which also keeps std::prev away from an
// empty list.
Value ValueList::at(std::uint32_t index) const {
    if (index >= size_) return {};
    // The last run that starts at or before `index`; runs cover 0..size_ without gaps.
    auto it = std::upper_bound(runs_.begin(), runs_.end(), index,
                               [](std::uint32_t i, const Run& run) { return i < run.first; });
    return std::prev(it)->value;
}

// Nulls go through pushNulls so that neighbours merge into one run. Any other value gets a run of
// its own, even when it equals the one before.
void ValueList::push(const Value& value) {
    if (value.isNull()) {
        pushNulls(1);
        return;
    }
    // The new run starts at the old size, so size_ may only grow after the run is stored.
    runs_.push_back({size_, 1, value});
    ++size_;
}

void ValueList::pushNulls(std::uint32_t count) {
    // A zero count would otherwise add a run that covers no index.
    if (count == 0) return;
    if (!runs_.empty() && runs_.back().value.isNull())
        runs_.back().count += count;
    else
        runs_.push_back({size_, count, Value::null()});
    size_ += count;
}

// Compares names one by one. The index returned is the member's place in stream order, which
// memberTypes and the values of every object with this layout share.
std::optional<std::uint32_t> ClassLayout::find(std::string_view member) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == member) return static_cast<std::uint32_t>(i);
    return std::nullopt;
}

// Ids from 1 to the size of dense_ sit in a plain table at id - 1; negative and larger ids go to
// the hash map. A table entry not yet set must read as kNone, because insert takes anything else
// for an id in use.
std::uint32_t ObjectIndex::find(std::int32_t id) const {
    if (id > 0 && static_cast<std::size_t>(id) <= dense_.size()) return dense_[id - 1];
    auto it = sparse_.find(id);
    return it == sparse_.end() ? kNone : it->second;
}

// On a duplicate nothing changes and `existing` holds the slot of the first owner, so the caller
// can say where the id was first used. The range test below must match the one in find, and dense_
// must not grow once ids have gone to the map, or find would look in the wrong place.
bool ObjectIndex::insert(std::int32_t id, std::uint32_t slot, std::uint32_t& existing) {
    existing = find(id);
    if (existing != kNone) return false;
    if (id > 0 && static_cast<std::size_t>(id) <= dense_.size())
        dense_[id - 1] = slot;
    else
        sparse_.emplace(id, slot);
    return true;
}

// The pointer goes into the graph's own object vector, so it lasts only as long as that vector is
// neither changed nor destroyed.
const Object* Graph::find(std::int32_t id) const {
    const std::uint32_t slot = objectIndex_.find(id);
    return slot == ObjectIndex::kNone ? nullptr : &objects_[slot];
}

// An empty result means the class has no member of that name. A member that is present but null
// comes back as a null Value instead.
std::optional<Value> Graph::member(const ClassObject& object, std::string_view name) const {
    const auto index = layoutOf(object).find(name);
    if (!index) return std::nullopt;
    return object.members.at(*index);
}

const std::string* Graph::libraryName(std::int32_t id) const {
    auto it = libraries_.find(id);
    return it == libraries_.end() ? nullptr : &it->second;
}

// A Decimal's bits: where its text starts in decimalTexts_ (high half) and its length (low half).
std::string_view Graph::decimalText(const Value& value) const {
    // The returned view points into this graph's text pool, so it must not outlive the graph, and
    // the value must come from the same graph for its offsets to mean anything.
    if (!value.isPrimitive(PrimitiveType::Decimal)) return {};
    // Bits 0x0000000300000002, for instance, mean two characters starting at offset 3.
    const std::size_t start = value.bits >> 32;
    const std::size_t length = value.bits & 0xFFFFFFFFu;
    // The start is tested first so that the subtraction cannot wrap; adding start and length is
    // avoided altogether.
    if (start > decimalTexts_.size() || length > decimalTexts_.size() - start) return {};
    return std::string_view(decimalTexts_).substr(start, length);
}

// ---------------------------------------------------------------------------------------------------
// Text

namespace {

// Decodes one UTF-8 sequence at p (avail bytes there). Returns its length, or 0 when it is not well
// formed (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t decodeUtf8(const unsigned char* p, std::size_t avail, std::uint32_t& codePoint) {
    // Reads the first byte unconditionally, so callers must make sure that at least one byte is
    // there. `codePoint` is written only on success.
    const unsigned char lead = p[0];
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    std::uint32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        // Bytes 0x80 to 0xBF only continue a sequence, and 0xF8 and above begin none.
        return 0;
    }
    // Has to come before the loop, which reads up to p[length - 1].
    if (length > avail) return 0;
    // Each further byte adds six bits. For E2 82 AC the lead leaves 2, then 2 * 64 + 2 = 130, then
    // 130 * 64 + 44 = 8364, which is U+20AC.
    for (std::size_t k = 1; k < length; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    // Indexed by sequence length: the smallest code point that needs that many bytes. C0 80
    // decodes to 0, below 0x80, and is refused as an overlong form. Entries 0 and 1 are padding,
    // as length is 2 to 4 here.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    codePoint = cp;
    return length;
}

// Plain ASCII bytes are stepped over without a call. The loop condition guarantees decodeUtf8 its
// one readable byte, and empty text counts as valid.
bool validUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        std::uint32_t cp = 0;
        const std::size_t length = decodeUtf8(p + i, n - i, cp);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// Tests which characters occur, not how they are arranged; "-1.5E3" passes, while empty text or a
// space fails.
bool validDecimalText(std::string_view text) {
    if (text.empty()) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    });
}

bool isClassRecord(RecordType type) {
    switch (type) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes: return true;
    default: return false;
    }
}

bool isArrayRecord(RecordType type) {
    switch (type) {
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString: return true;
    default: return false;
    }
}

// readObject treats whatever is neither a class nor an array as a string, so its callers must ask
// this first.
bool isObjectRecord(RecordType type) {
    return isClassRecord(type) || isArrayRecord(type) || type == RecordType::BinaryObjectString;
}

// Makes a std::string out of a view so that messages can be put together with +.
std::string str(std::string_view text) { return std::string(text); }


} // namespace

// ---------------------------------------------------------------------------------------------------
// The parser

class Parser {
public:
    // The input, the graph and the known classes are held by view or reference, not copied, so all
    // three must outlive the parser. The read position starts at 0 and is not reset, so a parser
    // serves for one run.
    Parser(std::string_view input, Graph& graph, std::span<const KnownClass> knownClasses)
        : in_(input), g_(graph), knownClasses_(knownClasses) {
        // An object record takes at least 9 bytes, so this never reserves more than the input can fill,
        // and spares the id table its rehashing as it grows.
        g_.objectIndex_.reserveDense(input.size() / 9);
    }

    // False means that error() is set and the graph is only partly filled, to be thrown away.
    bool run();
    const Error& error() const { return error_; }

private:
    // Cannot wrap: every step that moves pos_ first checks that the bytes are there, so pos_ never
    // passes the end. New reading code has to keep this rule.
    std::size_t left() const { return in_.size() - pos_; }
    bool fail(ErrorCode code, std::size_t at, std::string what);
    // In this and the readers below, `what` names the thing being read and is used only in the
    // error message.
    bool need(std::size_t n, std::string_view what);
    bool u8(std::uint8_t& value, std::string_view what);
    bool i32(std::int32_t& value, std::string_view what);
    bool count(std::int32_t& value, std::string_view what);
    bool littleEndian(std::size_t size, std::uint64_t& value, std::string_view what);
    bool text(std::string& value, std::string_view what);

    // Here and in the object readers, `at` is the offset of the record's kind byte, which has
    // already been consumed; at + 1 is therefore the first field.
    bool readLibrary(std::size_t at);
    bool addObject(std::int32_t id, std::size_t at, std::uint32_t& index);
    bool readObject(RecordType type, std::size_t at, int depth, std::int32_t& id);
    bool readClass(RecordType type, std::size_t at, int depth, std::int32_t& id);
    bool readClassInfo(ClassLayout& layout);
    bool takeKnownTypes(ClassLayout& layout);
    void explainUntypedMember(const ClassLayout& layout, std::uint32_t member, std::size_t at);
    bool readTypeInfo(std::uint8_t kind, std::size_t at, TypeInfo& info);
    bool readArray(RecordType type, std::size_t at, int depth, std::int32_t& id);
    // Either `layout` is given, for the members of a class, or `elementType`, for the elements of
    // an array. With no layout the element type must not be null.
    bool readValues(ValueList& out, std::uint32_t count, std::optional<std::uint32_t> layout,
                    const TypeInfo* elementType, int depth);
    // On success the result is either one value or, when `nullRun` is set, a number of nulls;
    // `value` carries nothing in the second case.
    bool readValueRecord(Value& value, std::optional<std::uint32_t>& nullRun, int depth);
    bool readPrimitive(PrimitiveType type, Value& value);

    std::string_view in_;
    std::size_t pos_ = 0;
    Graph& g_;
    std::span<const KnownClass> knownClasses_;
    Error error_;
    // Maps the object id of a class record that spelled out its layout to that layout's index in
    // the graph. A class-with-id record is not entered, so another such record cannot name it as
    // its source.
    std::unordered_map<std::int32_t, std::uint32_t> layoutById_;
    // Checked once the whole stream is read: references may point forward.
    std::vector<std::pair<std::int32_t, std::size_t>> references_;  // object id, offset of the reference
    std::vector<std::pair<std::int32_t, std::size_t>> libraryUses_; // library id, offset of the use
};

// Keeps the first error only, since that one is closest to the cause. Returning false lets callers
// write `return fail(...)`.
bool Parser::fail(ErrorCode code, std::size_t at, std::string what) {
    if (error_.code == ErrorCode::None) error_ = {code, at, std::move(what)};
    return false;
}

bool Parser::need(std::size_t n, std::string_view what) {
    if (left() >= n) return true;
    // The offset is where the field starts, not where the input stops. The position stays put.
    return fail(ErrorCode::EndOfInput, pos_, "the input ends inside " + str(what));
}

bool Parser::u8(std::uint8_t& value, std::string_view what) {
    if (!need(1, what)) return false;
    value = static_cast<std::uint8_t>(in_[pos_++]);
    return true;
}

// Adds the bytes up from the lowest: 01 02 00 00 gives 1 + 2 * 256 = 513. The size may be 8 at
// most, or the shift would exceed 64 bits. Each byte is made unsigned first, because a plain char
// may be signed and would spread its sign over the higher bits.
bool Parser::littleEndian(std::size_t size, std::uint64_t& value, std::string_view what) {
    if (!need(size, what)) return false;
    value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= std::uint64_t{static_cast<std::uint8_t>(in_[pos_ + i])} << (8 * i);
    pos_ += size;
    return true;
}

// Passes through the unsigned 32-bit type so that the top bit becomes the sign: FF FF FF FF reads
// as -1.
bool Parser::i32(std::int32_t& value, std::string_view what) {
    std::uint64_t bits = 0;
    if (!littleEndian(4, bits, what)) return false;
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    return true;
}

// Zero is accepted. The position is saved before the read so that the error points at the number
// and not past it.
bool Parser::count(std::int32_t& value, std::string_view what) {
    const std::size_t at = pos_;
    if (!i32(value, what)) return false;
    if (value < 0) return fail(ErrorCode::BadRecord, at, str(what) + " is negative (" + std::to_string(value) + ")");
    return true;
}

// A length-prefixed UTF-8 string: the byte length in 7-bit groups, low group first, at most 5 bytes.
bool Parser::text(std::string& value, std::string_view what) {
    const std::size_t at = pos_;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        // The message is built only on failure: strings are read often and must not allocate for it.
        if (left() == 0) return fail(ErrorCode::EndOfInput, pos_, "the input ends inside " + str(what) + "'s length");
        const auto b = static_cast<std::uint8_t>(in_[pos_++]);
        // Four bytes have given 28 bits, so the fifth may add only three. The mask also covers the
        // continuation bit, which is what ends the loop after five bytes at the latest.
        if (i == 4 && (b & 0xF8) != 0)
            return fail(ErrorCode::BadString, at, "the length of " + str(what) + " does not fit 31 bits");
        // For the bytes AC 02 this gives 44, then 44 + 2 * 128 = 300.
        length |= std::uint32_t{b & 0x7Fu} << (7 * i);
        if ((b & 0x80) == 0) break;
    }
    // Compared with the input before anything is copied, so a false length cannot cause a large
    // allocation.
    if (length > left())
        return fail(ErrorCode::EndOfInput, at,
                    str(what) + " of " + std::to_string(length) + " bytes runs past the end of the input (" +
                        std::to_string(left()) + " bytes left)");
    const std::string_view bytes = in_.substr(pos_, length);
    if (!validUtf8(bytes)) return fail(ErrorCode::BadString, at, str(what) + " is not valid UTF-8");
    value.assign(bytes);
    pos_ += length;
    return true;
}

bool Parser::readLibrary(std::size_t at) {
    std::int32_t id = 0;
    if (!i32(id, "a library record")) return false;
    // The id follows the kind byte, hence at + 1.
    if (id <= 0) return fail(ErrorCode::BadRecord, at + 1, "library id " + std::to_string(id) + " is not positive");
    std::string name;
    if (!text(name, "a library name")) return false;
    // The map is shared by library records between objects and those inside them, so an id must be
    // unique across the whole stream. That the library is used is not required.
    if (!g_.libraries_.emplace(id, std::move(name)).second)
        return fail(ErrorCode::DuplicateId, at, "library id " + std::to_string(id) + " is defined twice");
    return true;
}

// Claims the id and appends an object whose body is still empty; the caller fills it in once the
// contents are read. The slot is handed back as an index because later additions may move the
// vector.
bool Parser::addObject(std::int32_t id, std::size_t at, std::uint32_t& index) {
    // Negative ids pass, although readValueRecord accepts only positive ids in references.
    if (id == 0) return fail(ErrorCode::BadRecord, at + 1, "object id 0 is not allowed");
    const auto slot = static_cast<std::uint32_t>(g_.objects_.size());
    std::uint32_t existing = 0;
    if (!g_.objectIndex_.insert(id, slot, existing))
        return fail(ErrorCode::DuplicateId, at,
                    "object id " + std::to_string(id) + " is used twice (first at byte " +
                        std::to_string(g_.objects_[existing].offset) + ")");
    Object object;
    object.id = id;
    object.offset = at;
    g_.objects_.push_back(std::move(object));
    index = slot;
    return true;
}

bool Parser::readObject(RecordType type, std::size_t at, int depth, std::int32_t& id) {
    // Each level of nesting is a level of recursion, so this bounds the use of the call stack.
    // Top-level objects have depth 1, and depth kMaxDepth itself is still allowed.
    if (depth > kMaxDepth)
        return fail(ErrorCode::TooLarge, at,
                    "objects are nested inside one another more than " + std::to_string(kMaxDepth) + " deep");
    if (isClassRecord(type)) return readClass(type, at, depth, id);
    if (isArrayRecord(type)) return readArray(type, at, depth, id);
    // BinaryObjectString
    std::string value;
    if (!i32(id, "a string object") || !text(value, "a string object")) return false;
    std::uint32_t index = 0;
    if (!addObject(id, at, index)) return false;
    g_.objects_[index].body = std::move(value);
    return true;
}

// The caller must have set layout.offset, since the duplicate-name error reports it. Names keep
// their stream order, because types and values follow in that order.
bool Parser::readClassInfo(ClassLayout& layout) {
    if (!i32(layout.objectId, "a class record's object id") || !text(layout.name, "a class name")) return false;
    std::int32_t members = 0;
    const std::size_t countAt = pos_;
    if (!count(members, "a class's member count")) return false;
    // Every member name takes at least its one length byte.
    if (static_cast<std::size_t>(members) > left())
        return fail(ErrorCode::EndOfInput, countAt,
                    "class " + inQuotes(layout.name) + " claims " + std::to_string(members) + " members but only " +
                        std::to_string(left()) + " bytes are left");
    // The check above bounds this allocation by the size of the input.
    layout.memberNames.resize(static_cast<std::size_t>(members));
    for (auto& name : layout.memberNames)
        if (!text(name, "a member name")) return false;

    // Members are taken by name, so a name may occur only once.
    std::vector<std::uint32_t> order(layout.memberNames.size());
    std::iota(order.begin(), order.end(), 0u);
    // Sorts indices rather than the names themselves, which must stay in place. Equal names end up
    // side by side: for b, a, b the sorted order is a, b, b, and comparing neighbours finds the
    // pair.
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return layout.memberNames[a] < layout.memberNames[b]; });
    for (std::size_t i = 1; i < order.size(); ++i)
        if (layout.memberNames[order[i]] == layout.memberNames[order[i - 1]])
            return fail(ErrorCode::BadRecord, layout.offset,
                        "class " + inQuotes(layout.name) + " has two members named " +
                            inQuotes(layout.memberNames[order[i]]));
    return true;
}

// The kind byte has been read by the caller, and only the details that go with it are taken from
// the current position. This lets it serve class records, which list all kinds first, as well as
// array records, where the details follow at once.
bool Parser::readTypeInfo(std::uint8_t kind, std::size_t at, TypeInfo& info) {
    // Checked before the cast, so that the switch below sees only real kinds.
    if (kind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
        return fail(ErrorCode::BadRecord, at, "member type kind " + std::to_string(kind) + " does not exist");
    info.binaryType = static_cast<BinaryType>(kind);
    switch (info.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: {
        const std::size_t typeAt = pos_;
        std::uint8_t primitive = 0;
        if (!u8(primitive, "a primitive type")) return false;
        if (!isValuePrimitive(primitive))
            return fail(ErrorCode::BadRecord, typeAt,
                        "primitive type " + std::to_string(primitive) + " cannot describe a stored value");
        info.primitive = static_cast<PrimitiveType>(primitive);
        return true;
    }
    case BinaryType::SystemClass: return text(info.className, "a system class name");
    case BinaryType::Class:
        if (!text(info.className, "a class type name")) return false;
        // Recorded before the id is read so that pos_ is the offset of the id itself. The 0 is
        // replaced just below; if the read fails, the whole parse stops and the entry is never
        // looked at.
        libraryUses_.emplace_back(0, pos_);
        if (!i32(info.libraryId, "a class type's library id")) return false;
        libraryUses_.back().first = info.libraryId;
        return true;
    // String, Object and the two arrays of them have no details in the stream.
    default: return true;
    }
}

// A record without member types takes them from the known class of its name, member by member; any
// difference would leave the bytes that follow unreadable, so it fails the read. A class nobody knows
// keeps no types: its values are read as value records.
bool Parser::takeKnownTypes(ClassLayout& layout) {
    const auto known = std::find_if(knownClasses_.begin(), knownClasses_.end(),
                                    [&](const KnownClass& c) { return c.name == layout.name; });
    if (known == knownClasses_.end()) return true;
    const std::size_t members = layout.memberNames.size();
    // Names within the record are already known to be distinct. With equal counts, finding each of
    // them in the known class therefore means the two sets match exactly.
    if (members != known->members.size())
        return fail(ErrorCode::UnknownLayout, layout.offset,
                    "class " + inQuotes(layout.name) + " leaves its member types out and has " +
                        std::to_string(members) + " members, but the known class has " +
                        std::to_string(known->members.size()));
    layout.memberTypes.resize(members);
    for (std::size_t i = 0; i < members; ++i) {
        const auto match = std::find_if(known->members.begin(), known->members.end(),
                                        [&](const MemberSpec& m) { return m.name == layout.memberNames[i]; });
        if (match == known->members.end())
            return fail(ErrorCode::UnknownLayout, layout.offset,
                        "class " + inQuotes(layout.name) + " leaves its member types out and has a member " +
                            inQuotes(layout.memberNames[i]) + " that the known class does not have");
        // Stored at the stream's index, not the table's. If the table lists a, b and the record b,
        // a, entry 0 gets the type of b.
        layout.memberTypes[i] = match->type.info();
        // Uses the library id of the record, so it must have been read before this call.
        if (match->type.binaryType == BinaryType::Class) layout.memberTypes[i].libraryId = layout.libraryId;
    }
    layout.typesFromKnownClass = true;
    return true;
}

// Works in three steps: find or read the layout, register the object, then read its member values.
// Layouts are shared, so many objects of a class refer to one entry.
bool Parser::readClass(RecordType type, std::size_t at, int depth, std::int32_t& id) {
    std::uint32_t layoutIndex = 0;
    if (type == RecordType::ClassWithId) {
        std::int32_t metadataId = 0;
        if (!i32(id, "a class-with-id record")) return false;
        const std::size_t metadataAt = pos_;
        if (!i32(metadataId, "a class-with-id record")) return false;
        // The layout is needed at once to read the values that follow, so unlike an ordinary
        // reference this one may only point backwards.
        auto it = layoutById_.find(metadataId);
        if (it == layoutById_.end())
            return fail(ErrorCode::UnresolvedReference, metadataAt,
                        "a class-with-id record names class id " + std::to_string(metadataId) +
                            ", which no earlier class record describes");
        layoutIndex = it->second;
    } else {
        ClassLayout layout;
        layout.offset = at;
        layout.system =
            type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
        if (!readClassInfo(layout)) return false;
        id = layout.objectId;
        const std::size_t members = layout.memberNames.size();
        const bool typesLeftOut =
            type == RecordType::ClassWithMembers || type == RecordType::SystemClassWithMembers;
        if (!typesLeftOut) {
            if (!need(members, "a class's member types")) return false;
            const std::size_t kindsAt = pos_;
            // All kind bytes come first, then the details of those that have any. For an Int32 and
            // a String member the bytes are 00 01 08: the position moves to the 08, the first
            // member takes it as its primitive type, and the second takes nothing.
            pos_ += members;
            layout.memberTypes.resize(members);
            for (std::size_t i = 0; i < members; ++i)
                if (!readTypeInfo(static_cast<std::uint8_t>(in_[kindsAt + i]), kindsAt + i, layout.memberTypes[i]))
                    return false;
        }
        if (!layout.system) {
            // System classes have no library field. As in readTypeInfo, the entry is made first to
            // catch the offset of the id, then completed.
            libraryUses_.emplace_back(0, pos_);
            if (!i32(layout.libraryId, "a class record's library id")) return false;
            libraryUses_.back().first = layout.libraryId;
        }
        if (typesLeftOut && !takeKnownTypes(layout)) return false;
        // Entry i counts the primitive members before member i, with the total at the end. Int32,
        // String, Int32 gives 0, 1, 1, 2. A null run can then be checked with one comparison. When
        // the types are unknown the counts stay 0.
        layout.primitivesBefore.resize(members + 1);
        for (std::size_t i = 0; i < members; ++i)
            layout.primitivesBefore[i + 1] =
                layout.primitivesBefore[i] +
                (!layout.memberTypes.empty() && layout.memberTypes[i].binaryType == BinaryType::Primitive ? 1 : 0);
        layoutIndex = static_cast<std::uint32_t>(g_.layouts_.size());
        g_.layouts_.push_back(std::move(layout));
    }

    std::uint32_t index = 0;
    // Comes before the values, so that an object nested inside this one cannot take the same id
    // unnoticed.
    if (!addObject(id, at, index)) return false;
    // Also has to happen before the values are read: a nested object of the same class may name
    // this very record as its source. The id cannot be in the map yet, as addObject has just
    // refused duplicates.
    if (type != RecordType::ClassWithId) layoutById_.emplace(id, layoutIndex);

    ValueList members;
    const auto memberCount = static_cast<std::uint32_t>(g_.layouts_[layoutIndex].memberNames.size());
    if (!readValues(members, memberCount, layoutIndex, nullptr, depth)) return false;
    // Looked up again by index, since nested objects may have made the vector reallocate.
    g_.objects_[index].body = ClassObject{layoutIndex, std::move(members)};
    return true;
}

// Reads one of two headers, the general one with shape and rank or the short one with a single
// length, and brings both to the same form. The count is then checked, the object registered and
// the elements read.
bool Parser::readArray(RecordType type, std::size_t at, int depth, std::int32_t& id) {
    ArrayObject array;
    array.record = type;
    std::size_t lengthAt = 0;
    if (type == RecordType::BinaryArray) {
        std::uint8_t shape = 0;
        std::int32_t rank = 0;
        if (!i32(id, "a binary array record") || !u8(shape, "a binary array record")) return false;
        if (shape > static_cast<std::uint8_t>(ArrayShape::RectangularOffset))
            return fail(ErrorCode::BadRecord, pos_ - 1, "array shape " + std::to_string(shape) + " does not exist");
        array.shape = static_cast<ArrayShape>(shape);
        const std::size_t rankAt = pos_;
        if (!count(rank, "an array's rank")) return false;
        // Tested before the lengths are allocated.
        if (rank > kMaxRank)
            return fail(ErrorCode::TooLarge, rankAt,
                        "an array of rank " + std::to_string(rank) + " (at most " + std::to_string(kMaxRank) + ")");
        // Only these two shapes fix the rank at 1; the others are held to kMaxRank alone.
        const bool single = array.shape == ArrayShape::Single || array.shape == ArrayShape::SingleOffset;
        if (single && rank != 1)
            return fail(ErrorCode::BadRecord, rankAt,
                        "a single-dimensional array of rank " + std::to_string(rank));
        lengthAt = pos_;
        array.lengths.resize(static_cast<std::size_t>(rank));
        for (auto& length : array.lengths)
            if (!count(length, "an array's length")) return false;
        // The bounds follow after all the lengths, one for each dimension, and unlike lengths they
        // may be negative.
        if (array.shape == ArrayShape::SingleOffset || array.shape == ArrayShape::JaggedOffset ||
            array.shape == ArrayShape::RectangularOffset) {
            array.lowerBounds.resize(static_cast<std::size_t>(rank));
            for (auto& bound : array.lowerBounds)
                if (!i32(bound, "an array's lower bound")) return false;
        }
        const std::size_t kindAt = pos_;
        std::uint8_t kind = 0;
        if (!u8(kind, "an array's element type") || !readTypeInfo(kind, kindAt, array.elementType)) return false;
    } else {
        // The short records hold just an id and a length. Only the primitive kind names its
        // element type; for the other two the record kind settles it.
        std::int32_t length = 0;
        if (!i32(id, "an array record")) return false;
        lengthAt = pos_;
        if (!count(length, "an array's length")) return false;
        array.lengths = {length};
        if (type == RecordType::ArraySinglePrimitive) {
            const std::size_t typeAt = pos_;
            std::uint8_t primitive = 0;
            if (!u8(primitive, "an array's element type")) return false;
            if (!isValuePrimitive(primitive))
                return fail(ErrorCode::BadRecord, typeAt,
                            "primitive type " + std::to_string(primitive) + " cannot describe a stored value");
            array.elementType = {BinaryType::Primitive, static_cast<PrimitiveType>(primitive), {}, 0};
        } else {
            array.elementType.binaryType =
                type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
        }
    }

    // Rank 0 leaves no lengths, and starting at 1 would give such an array one element.
    std::uint64_t total = array.lengths.empty() ? 0 : 1;
    for (const std::int32_t length : array.lengths) {
        // The limit is checked after each factor, so both operands stay below 2^31 and the product
        // fits 64 bits. Lengths 65536 and 65536 give 4294967296 and are refused.
        total *= static_cast<std::uint64_t>(length);
        if (total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return fail(ErrorCode::TooLarge, lengthAt, "an array of more than 2147483647 elements");
    }
    if (array.elementType.binaryType == BinaryType::Primitive) {
        // Untyped primitives: each takes its fixed size, or at least one byte (Char, Decimal).
        const std::size_t each = std::max<std::size_t>(1, fixedPrimitiveSize(array.elementType.primitive));
        // 1000 Int32 values need 4000 bytes. Other element types are not tested this way, because
        // a few bytes of null run can stand for many elements.
        if (total * each > left())
            return fail(ErrorCode::EndOfInput, lengthAt,
                        "an array of " + std::to_string(total) + " " +
                            str(primitiveTypeName(array.elementType.primitive)) + " values needs " +
                            std::to_string(total * each) + " bytes, but only " + std::to_string(left()) +
                            " are left");
    }

    std::uint32_t index = 0;
    if (!addObject(id, at, index)) return false;
    // The array stays a local until it is complete, so the pointer to its element type remains
    // good while nested objects are added to the graph.
    if (!readValues(array.elements, static_cast<std::uint32_t>(total), std::nullopt, &array.elementType, depth))
        return false;
    g_.objects_[index].body = std::make_unique<ArrayObject>(std::move(array));
    return true;
}

bool Parser::readValues(ValueList& out, std::uint32_t count, std::optional<std::uint32_t> layout,
                        const TypeInfo* elementType, int depth) {
    // Reserve only what the input is sure to fill: values that are all untyped primitives take at least
    // a byte each, while a two-byte null run may stand for any number of values.
    const bool allPrimitive = layout ? g_.layouts_[*layout].primitivesBefore.back() == count
                                     : elementType->binaryType == BinaryType::Primitive;
    // An object array that claims a million elements starts with room for 4 and grows as runs
    // really arrive.
    out.reserve(allPrimitive ? std::min<std::size_t>(count, left()) : std::min<std::uint32_t>(count, 4));
    for (std::uint32_t i = 0; i < count;) {
        // Re-fetched every time: reading an inline class can add layouts and move them.
        const TypeInfo* type = elementType;
        // A class without known types leaves `type` null, which sends each of its members down the
        // value record path.
        if (layout) {
            const ClassLayout& l = g_.layouts_[*layout];
            type = l.memberTypes.empty() ? nullptr : &l.memberTypes[i];
        }
        // Values of a declared primitive type are bare bytes with no record kind in front, so they
        // must be taken here and not by readValueRecord.
        if (type && type->binaryType == BinaryType::Primitive) {
            Value value;
            if (!readPrimitive(type->primitive, value)) return false;
            out.push(value);
            ++i;
            continue;
        }
        const std::size_t at = pos_;
        Value value;
        std::optional<std::uint32_t> nullRun;
        if (!readValueRecord(value, nullRun, depth)) {
            if (layout && !type) explainUntypedMember(g_.layouts_[*layout], i, at);
            return false;
        }
        if (!nullRun) {
            out.push(value);
            ++i;
            continue;
        }
        // Comparing with what remains avoids an addition that might overflow, and keeps the index
        // into primitivesBefore below in range.
        if (*nullRun > count - i)
            return fail(ErrorCode::BadRecord, at,
                        "a run of " + std::to_string(*nullRun) + " nulls where only " + std::to_string(count - i) +
                            " values are left");
        if (layout) {
            const ClassLayout& l = g_.layouts_[*layout];
            // A primitive cannot be null. For Int32, String, String, Int32 the counts are 0, 1, 1,
            // 1, 2: a run of 2 from member 1 compares 1 with 1 and passes, while a run of 3
            // compares 2 with 1 and fails. Arrays need no such test, as primitive elements never
            // get this far.
            if (l.primitivesBefore[i + *nullRun] != l.primitivesBefore[i])
                return fail(ErrorCode::BadRecord, at,
                            "a run of nulls covers a primitive member of class " + inQuotes(l.name));
        }
        // A short run of length 0 adds nothing and leaves `i` unchanged. The loop still ends,
        // because the record itself used up input.
        out.pushNulls(*nullRun);
        i += *nullRun;
    }
    return true;
}

// The usual way a class without member types fails: its writer put bare primitive bytes where this
// reader, not knowing the class, needs a value record. Says so when the value's first byte was refused.
void Parser::explainUntypedMember(const ClassLayout& layout, std::uint32_t member, std::size_t at) {
    // An error further inside the value, or of another kind, has a different cause and keeps its
    // message. The text is extended in place, since fail would ignore a second error.
    if (error_.offset != at || error_.code != ErrorCode::BadRecord) return;
    error_.what += "; class " + inQuotes(layout.name) +
                   " leaves its member types out and is not a known class, so its member " +
                   inQuotes(layout.memberNames[member]) + " must be a value record";
}

bool Parser::readValueRecord(Value& value, std::optional<std::uint32_t>& nullRun, int depth) {
    for (;;) {
        const std::size_t at = pos_;
        std::uint8_t kind = 0;
        if (!u8(kind, "a member value")) return false;
        const auto type = static_cast<RecordType>(kind);
        switch (type) {
        case RecordType::BinaryLibrary:
            // A library may come right before the object that first uses it.
            if (!readLibrary(at)) return false;
            // Goes round the loop, not the switch: a library record yields no value, so the next
            // record is read in its place.
            continue;
        case RecordType::MemberReference: {
            std::int32_t id = 0;
            if (!i32(id, "a member reference")) return false;
            if (id <= 0)
                return fail(ErrorCode::BadRecord, at, "a reference to object id " + std::to_string(id) +
                                                          " (referenced ids are positive)");
            // The target may not have been read yet, so run checks it at the end, using the offset
            // kept here.
            references_.emplace_back(id, at);
            value = Value::reference(id);
            return true;
        }
        case RecordType::ObjectNull: value = Value::null(); return true;
        case RecordType::ObjectNullMultiple256: {
            std::uint8_t n = 0;
            if (!u8(n, "a short null run")) return false;
            nullRun = n;
            return true;
        }
        case RecordType::ObjectNullMultiple: {
            std::int32_t n = 0;
            if (!i32(n, "a null run")) return false;
            // Unlike the short form, whose byte may be 0, this one must stand for at least one
            // null.
            if (n <= 0) return fail(ErrorCode::BadRecord, at, "a null run of " + std::to_string(n));
            nullRun = static_cast<std::uint32_t>(n);
            return true;
        }
        case RecordType::MemberPrimitiveTyped: {
            std::uint8_t primitive = 0;
            if (!u8(primitive, "a typed primitive")) return false;
            // The kind byte is followed by a type byte and then the bare value: 08 08 05 00 00 00
            // is the Int32 5. The type is checked before it is cast.
            if (!isValuePrimitive(primitive))
                return fail(ErrorCode::BadRecord, at + 1,
                            "primitive type " + std::to_string(primitive) + " cannot describe a stored value");
            return readPrimitive(static_cast<PrimitiveType>(primitive), value);
        }
        default:
            if (isObjectRecord(type)) {
                std::int32_t id = 0;
                if (!readObject(type, at, depth + 1, id)) return false;
                // The nested object already has its own slot, so its holder gets the same kind of
                // value as for a reference to an object elsewhere. It needs no entry in
                // references_, since it is known to exist.
                value = Value::reference(id);
                return true;
            }
            return fail(ErrorCode::BadRecord, at,
                        "a " + str(recordTypeName(kind)) + " record (kind " + std::to_string(kind) +
                            ") where a value was expected");
        }
    }
}

// Reads a bare value of a type the caller already knows. Fixed-size values are kept as raw bits
// without sign extension: an Int16 of -1 is stored as 0xFFFF, so whoever reads it back has to
// narrow it first.
bool Parser::readPrimitive(PrimitiveType type, Value& value) {
    if (const std::size_t size = fixedPrimitiveSize(type)) {
        std::uint64_t bits = 0;
        if (!littleEndian(size, bits, primitiveTypeName(type))) return false;
        // Any nonzero byte becomes 1, so that two true values have equal bits.
        if (type == PrimitiveType::Boolean) bits = bits != 0;
        value = Value::primitive(type, bits);
        return true;
    }
    if (type == PrimitiveType::Char) {
        const std::size_t at = pos_;
        // decodeUtf8 reads its first byte unchecked and relies on this.
        if (!need(1, "a Char")) return false;
        const auto* p = reinterpret_cast<const unsigned char*>(in_.data() + pos_);
        std::uint32_t cp = 0;
        const std::size_t length = decodeUtf8(p, left(), cp);
        if (length == 0) {
            // Either cut short or not UTF-8 at all; tell the two apart for the error.
            const unsigned char lead = p[0];
            // The lead byte tells how long the character should be. With only E2 82 left, 3 bytes
            // are wanted and the error is an early end; E2 41 41 has enough bytes and is reported
            // as bad text.
            const std::size_t wanted = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (lead >= 0xC0 && lead < 0xF8 && wanted > left()) return need(wanted, "a Char");
            return fail(ErrorCode::BadString, at, "a Char that is not one UTF-8 character");
        }
        pos_ += length;
        value = Value::primitive(type, cp);
        return true;
    }
    if (type == PrimitiveType::Decimal) {
        const std::size_t at = pos_;
        std::string text;
        // The local variable hides the member function of the same name, hence `this->`.
        if (!this->text(text, "a Decimal")) return false;
        if (!validDecimalText(text))
            return fail(ErrorCode::BadRecord, at, "a Decimal whose text " + inQuotes(text) + " is not a number");
        // The start is the pool's size before the text is added, so this must precede the append.
        // After "1.5" in an empty pool, a second Decimal "20" gets start 3 and length 2.
        value = Value::primitive(type, (std::uint64_t{g_.decimalTexts_.size()} << 32) | text.size());
        g_.decimalTexts_ += text;
        return true;
    }
    // Types read from the stream have passed isValuePrimitive, but those taken from a known class
    // have not; a table entry with None, for example, ends here.
    return fail(ErrorCode::BadRecord, pos_, "primitive type " + std::to_string(static_cast<int>(type)));
}

// Reads the header, then records until the message end, and resolves the collected ids last. The
// graph may be used only if all of this succeeds.
bool Parser::run() {
    std::uint8_t first = 0;
    if (!u8(first, "the serialization header")) return false;
    if (first != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
        return fail(ErrorCode::BadRecord, 0,
                    "not an [MS-NRBF] stream: it starts with record kind " + std::to_string(first) +
                        ", not a serialization header");
    std::int32_t headerId = 0, major = 0, minor = 0;
    if (!i32(g_.rootId_, "the serialization header") || !i32(headerId, "the serialization header") ||
        !i32(major, "the serialization header") || !i32(minor, "the serialization header"))
        return false;
    // The kind byte, root id and header id take 1 + 4 + 4 bytes, so the version starts at byte 9.
    // The header id is read only to get past it.
    if (major != 1 || minor != 0)
        return fail(ErrorCode::BadRecord, 9,
                    "format version " + std::to_string(major) + "." + std::to_string(minor) + " (only 1.0 exists)");

    for (;;) {
        const std::size_t at = pos_;
        // Checked here rather than through u8, so that a stream without an end record gets a
        // message that says so.
        if (left() == 0) return fail(ErrorCode::EndOfInput, at, "the stream ends before its message-end record");
        const auto kind = static_cast<std::uint8_t>(in_[pos_++]);
        const auto type = static_cast<RecordType>(kind);
        if (type == RecordType::MessageEnd) break;
        if (type == RecordType::BinaryLibrary) {
            if (!readLibrary(at)) return false;
        } else if (isObjectRecord(type)) {
            std::int32_t id = 0;
            // Objects between the header and the end record start at depth 1. The id is of no use
            // here, as the graph already holds it.
            if (!readObject(type, at, 1, id)) return false;
        } else if (type == RecordType::MethodCall || type == RecordType::MethodReturn) {
            return fail(ErrorCode::BadRecord, at, "a remoting " + str(recordTypeName(kind)) +
                                                      " record, which a save file never holds");
        } else {
            return fail(ErrorCode::BadRecord, at,
                        "a " + str(recordTypeName(kind)) + " record (kind " + std::to_string(kind) +
                            ") where an object record was expected");
        }
    }
    if (pos_ != in_.size())
        return fail(ErrorCode::TrailingBytes, pos_,
                    std::to_string(in_.size() - pos_) + " bytes follow the message-end record");

    // Libraries and objects may be defined after their first use, so these checks are valid only
    // now that every record has been read.
    for (const auto& [id, at] : libraryUses_)
        if (!g_.libraries_.count(id))
            return fail(ErrorCode::UnresolvedReference, at,
                        "library id " + std::to_string(id) + " has no library record");
    for (const auto& [id, at] : references_)
        if (!g_.objectIndex_.contains(id))
            return fail(ErrorCode::UnresolvedReference, at,
                        "a reference to object id " + std::to_string(id) + ", which the stream does not hold");
    // The root id is the first header field, at byte 1. The root object itself may stand anywhere
    // in the stream.
    if (!g_.objectIndex_.contains(g_.rootId_))
        return fail(ErrorCode::UnresolvedReference, 1,
                    "the root object id " + std::to_string(g_.rootId_) + " is not in the stream");
    return true;
}

// `error` may be null. When given, it is written in both cases, so an old error does not survive a
// successful read.
std::optional<Graph> readGraph(std::string_view bytes, Error* error,
                               std::span<const KnownClass> knownClasses) {
    // The graph copies the names, strings and decimal texts it keeps, so the input bytes are not
    // needed once this returns. After a failure the partly filled graph is dropped here.
    Graph graph;
    Parser parser(bytes, graph, knownClasses);
    if (!parser.run()) {
        if (error) *error = parser.error();
        return std::nullopt;
    }
    if (error) *error = {};
    return graph;
}

} // namespace grim::nrbf
