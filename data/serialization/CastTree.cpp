#include "data/serialization/CastTree.h"

#include "data/files/File.h"
#include "data/files/FileImpl.h"
#include "data/serialization/BinXmlSerializerToObject.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"

#include <memory>

bool CastTree::Load(Cast* cast)
{
    CastManager& manager = *CastManager::GetInstance();
    File file;
    {
        MemoryHint hint(Memory::TempHeapId, Memory::DefaultHeapId);
        if (!file.Open(cast->GetFileName(), FileMode::Read))
        {
            // A cast file that cannot be opened is a problem with the data: it reaches standard error as
            // well as the log.
            LogDataProblem("CastTree::Load: Could not load cast from <%s>", cast->GetFileName().GetCString());
            return false;
        }
    }
    {
        std::unique_ptr<Serializer> serializer;
        if (cast->GetFileName().EndsWith(".bml"))
            serializer = std::make_unique<BinXmlSerializerToObject>(file, Memory::TempHeapId);
        else
        {
            auto text = std::make_unique<XmlSerializerToObject>(file, Memory::TempHeapId);
            // Problems with the data reach standard error. A cast file that does not parse loads nothing
            // and the load still reports success, so the file is named here (the parser's own message
            // gives only line and column); and an entry that no reader asks for is most often a misspelt
            // id whose field would otherwise keep its default without a word.
            if (text->IsDamaged())
                LogDataProblem("CastTree::Load: <%s> is damaged; nothing in it is read", cast->GetFileName().GetCString());
            text->ReportUnreadEntries(cast->GetFileName());
            serializer = std::move(text);
        }
        serializer->BeginSection("Cast");
        manager.Serialize(*serializer);
        serializer->EndSection();
    }
    manager.ResolveAllLinks();
    file.Close();
    return true;
}

bool CastManager::LoadCast(const String& path)
{
    Cast* cast = FindCast(path);
    return cast != nullptr && CastTree::Load(cast);
}
