// The save-file reader on arbitrary bytes, on its own and knowing the game's record classes: it must
// never crash, hang or over-allocate, every error must point inside the input, every reference in a
// graph it returns must resolve, knowing the classes changes nothing for a stream whose class records
// all carry their member types, whatever it accepts as a game record must come back unchanged through
// the writer, and an accepted item file never decodes to more id text than kMaxItemIdTextBytes.
//
// Inputs go up to 1 MiB (-max_len=1048576, set in nrbf_reader.options, which ./grim fuzz passes on):
// the streams that hurt are long ones, such as thousands of slots referring to one long id text, and the
// default limit of a few kilobytes never reaches them.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/SaveRecords.h"

namespace {

using namespace grim;

void require(bool condition) {
    if (!condition) std::abort();
}

void checkGraph(const nrbf::Graph& graph) {
    require(graph.find(graph.rootId()) != nullptr);
    const auto checkValues = [&](const nrbf::ValueList& values) {
        std::uint64_t covered = 0;
        for (const auto& run : values.runs()) {
            require(run.first == covered && run.count > 0);
            covered += run.count;
            if (run.value.isReference()) require(graph.deref(run.value) != nullptr);
            if (run.value.isPrimitive(nrbf::PrimitiveType::Decimal)) require(!graph.decimalText(run.value).empty());
        }
        require(covered == values.size());
        if (values.size() > 0) values.at(values.size() - 1);
    };
    for (const nrbf::Object& object : graph.objects()) {
        if (const auto* c = object.asClass()) {
            require(c->members.size() == graph.layoutOf(*c).memberNames.size());
            checkValues(c->members);
        } else if (const auto* a = object.asArray()) {
            checkValues(a->elements);
        }
    }
}

// Either a graph whose every part is sound, or an error that points inside the input.
void checkRead(const std::optional<nrbf::Graph>& graph, const nrbf::Error& error, std::size_t size) {
    if (graph)
        checkGraph(*graph);
    else
        require(error.code != nrbf::ErrorCode::None && error.offset <= size && !error.what.empty());
}

bool typesFromKnownClasses(const nrbf::Graph& graph) {
    for (const nrbf::ClassLayout& layout : graph.layouts())
        if (layout.typesFromKnownClass) return true;
    return false;
}

bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    nrbf::Error error;
    const auto graph = nrbf::readGraph(bytes, &error);
    checkRead(graph, error, size);
    const auto knowing = nrbf::readGraph(bytes, &error, saveRecordClasses());
    checkRead(knowing, error, size);
    if (knowing && !typesFromKnownClasses(*knowing))
        require(graph && graph->objects().size() == knowing->objects().size() &&
                graph->layouts().size() == knowing->layouts().size());

    if (const auto container = readItemContainer(bytes, &error)) {
        std::uint64_t idText = 0;
        for (const auto& slot : container->SavedSlots)
            if (slot && slot->ItemID) idText += slot->ItemID->size();
        require(idText <= kMaxItemIdTextBytes);
        const auto again = readItemContainer(writeItemContainer(*container));
        require(again && *again == *container);
    } else {
        require(error.offset <= size);
    }
    if (const auto position = readSavedPosition(bytes, &error)) {
        const auto again = readSavedPosition(writeSavedPosition(*position));
        require(again && again->NameSave == position->NameSave && again->scene == position->scene &&
                sameBits(again->x, position->x) && sameBits(again->y, position->y) && sameBits(again->z, position->z));
    }
    return 0;
}
