#pragma once

#include "foundation/text/String.h"
#include "foundation/text/Variant.h"

#include <cstdint>
#include <map>

// Base of engine objects that take free-form named settings before they do their work (the image
// writers, the decompressors). A caller stores values by name; the object reads them when it runs.
// Names compare byte by byte. One thread uses an object at a time.
//
//   writer.SetParameter("compression", value);
//   const Variant& compression = writer.GetParameter("compression");
class Parameterizable
{
public:
    // The record GetDefaults answers: zero from start-up to exit, written by nobody.
    struct Defaults
    {
        std::uint32_t flags = 0;
    };

    Parameterizable() = default;
    Parameterizable(const Parameterizable&) = default;
    Parameterizable& operator=(const Parameterizable&) = default;
    virtual ~Parameterizable() = default;

    // Stores a copy of the value under the name, replacing the value stored before.
    virtual void SetParameter(const String& name, const Variant& value);
    // The value stored under the name; for a name without value, one process-wide empty Variant that
    // callers must not change.
    virtual const Variant& GetParameter(const String& name) const;
    virtual bool HasParameter(const String& name) const;
    // Erases the name's value; a name without value changes nothing.
    virtual void RemoveParameter(const String& name);
    virtual void ClearParameters();
    // The one process-wide defaults record, the same for every object.
    virtual const Defaults& GetDefaults() const;

private:
    std::map<String, Variant> m_parameters;
};
