#pragma once

#include "data/xml/XmlDocument.h"
#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

class File;
class XmlNode;

// The layered configuration: several parsed XML documents, newest last. A key names an attribute
// below the root element of a document, "Section/.../Element/attribute" (the root's own name is not
// part of it); the newest document that has the key answers it, so later documents override earlier
// ones key by key. A key no document has reads as "", 0, 0.0 or false.
//
//   Settings::Instance()->LoadFile("[PP]/Common/config.xml");
//   const int width = Settings::Instance()->GetInt("Vantorel/Windows/BackBuffer/width");
class Settings : public Singleton<Settings, 4, 0>
{
public:
    static Settings* Instance() { return GetInstance(); }

    // Appends the document read from the file's position on (also when it does not parse).
    void Load(File& file);
    // Appends the document as an override: it stays newer than every document loaded with Load, also
    // those loaded after it (a run's own settings over the built-in configuration). A document that
    // does not parse is not appended: false, its error logged.
    bool LoadOverride(File& file);
    // False when the path cannot be opened; nothing is appended then. A file that does not parse is
    // reported as a problem with the data, naming it.
    bool LoadFile(const String& path);
    // Deletes every document, newest first.
    void Clear();

    bool HasVariable(const char* key) const;
    String GetString(const char* key) const;
    // Read as "%d"; 0 when missing or when the value does not start with a number.
    int GetInt(const char* key) const;
    // Read as "%f"; 0 when missing or when the value does not start with a number.
    float GetFloat(const char* key) const;
    // True only for the exact value "true". Any value other than "true" and "false" is a damaged one:
    // it reads as false and is reported once per key as a problem with the data, naming the file.
    bool GetBool(const char* key) const;

    bool HasSection(const char* path) const;
    // Appends every attribute, in document order, of the element at the path in the newest document that
    // has it; false when none has it.
    bool GetAttributes(const char* path, std::vector<std::pair<String, String>>& attributes) const;
    // Appends the element at the path and every element below it whose full path (path + "/" + the
    // names down to the element, each followed by "/") matches the pattern (case-sensitive, "*" and
    // "?"). Searches the newest document that has the path, or every such document.
    void FindNodes(const char* path, const char* pattern, std::vector<XmlNode*>& nodes, bool allDocuments) const;

    // The element at the path below the document's root; null when there is none.
    static XmlNode* FindNode(const XmlDocument& document, const char* path);
    // The value of the key in the document; false (and value "*NOT FOUND*") when it lacks the key.
    static bool GetValue(const XmlDocument& document, const char* key, String& value);
    // The value of the key in the newest document that has it; false (and "*NOT FOUND*") when none has.
    bool Lookup(const char* key, String& value) const;

private:
    friend class Singleton<Settings, 4, 0>;
    Settings() = default;
    ~Settings() override;

    // A document and the file it came from ("" for a text given in memory).
    struct Layer
    {
        std::unique_ptr<XmlDocument> document;
        String source;
    };

    void Append(XmlDocument* document, bool isOverride, const String& source);
    // The newest layer that has the key, with the value; null (and "*NOT FOUND*") when none has.
    const Layer* Find(const char* key, String& value) const;
    void ReportDamagedBoolean(const char* key, const String& value, const Layer& layer) const;

    std::vector<Layer> m_documents;
    // The keys whose damaged booleans were reported, so that a key read every frame is named once.
    // Settings are read from any thread after start-up, so the record of reports takes a lock of its own;
    // the documents themselves still change only while nothing reads them.
    mutable std::mutex m_reportLock;
    mutable std::set<std::string> m_reportedKeys;
    // The newest documents, loaded as overrides.
    std::size_t m_overrideCount = 0;
};
