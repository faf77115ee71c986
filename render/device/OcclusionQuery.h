#pragma once

#include "foundation/core/NonCopyable.h"
#include "render/device/DefaultPoolEntry.h"

#include <cstdint>
#include <memory>

class IDirect3DQuery9;

// Counts the pixels that the draws between Begin and End let through the depth test, so that a caller
// can skip drawing what is hidden. The device query lives in the default pool: every OcclusionQuery
// joins the query registry, gives its device query up when the device is lost and creates it again
// after the reset.
//
//   query.Create(); query.Begin(); ...draw the bounding box...; query.End();
//   later: if (query.Poll() && query.GetResult() == 0) ...hidden...
class OcclusionQuery : public NonCopyable
{
public:
    // Registers; the device query is made by Create.
    OcclusionQuery();
    ~OcclusionQuery() override;

    // Creates the device query under the device lock (giving up one made before).
    void Create();
    void Begin();
    // Ends the query and pushes it to the driver.
    void End();
    // Fetches the result: true when it is there (or the device is lost, when no result will come),
    // false while the query is still pending. Without a device query there is nothing to wait for.
    bool Poll();
    void Release();

    // Pixels drawn, as of the last successful Poll.
    std::uint32_t GetResult() const { return m_result; }
    IDirect3DQuery9* GetDeviceObject() const { return m_query; }

    // Device loss: called by the registry walk under the device lock.
    void ReleaseDeviceObject() { Release(); }
    void CreateDeviceObject() { Create(); }

private:
    IDirect3DQuery9* m_query = nullptr;
    std::uint32_t m_result = 0;
    std::unique_ptr<DefaultPoolEntry<OcclusionQuery>> m_registration;
};
