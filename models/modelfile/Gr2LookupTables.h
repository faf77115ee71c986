#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <map>
#include <utility>

// Translation tables between the model-file reader's vertex layouts and VertexElementList: the member
// type map (memberTypes) and the vertex component map (vertexComponents). Whoever starts the model layer
// owns them (the animation services, a test's scope), fills them (Gr2Conversion::InitTables) and installs
// them before any model is loaded; the vertex-layout code reads the installed tables, also on loader
// threads, and finds nothing while none are installed. Tables uninstall themselves when they go.
//
// They are not two process-wide maps living from static initialisation to exit because every test and
// fuzz target must leave the process as it found it: maps filled by one engine start would carry their
// entries into the next. Before start-up and after shutdown readers see empty tables, as they would see
// the process-wide maps before start-up fills them.
//
//   Gr2LookupTables tables;
//   Gr2Conversion::InitTables(tables);
//   tables.Install();
class Gr2LookupTables : public NonCopyable
{
public:
    using Component = std::pair<std::int32_t, std::int32_t>;

    Gr2LookupTables() = default;
    ~Gr2LookupTables();

    // Reader member type code (for example 10 for a 32-bit float, 21 for a 16-bit float) ->
    // (VertexElement component type, component size in bytes).
    std::map<std::int32_t, Component> memberTypes;
    // Vertex component name as the reader's layouts spell it ("Position", "Normal",
    // "TextureCoordinates0", ...) -> (VertexElement usage, usage index). Ordered by String::Compare.
    std::map<String, Component> vertexComponents;

    // Makes these the tables the vertex layouts read (on the main thread, before models load).
    void Install();
    // The installed tables, or empty ones when none are.
    static const Gr2LookupTables& Installed();
};
