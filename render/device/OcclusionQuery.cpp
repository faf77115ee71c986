#include "render/device/OcclusionQuery.h"

#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DQuery9.h"
#include "render/device/DeviceLock.h"
#include "render/device/ReleaseObject.h"

OcclusionQuery::OcclusionQuery()
    : m_registration(std::make_unique<DefaultPoolEntry<OcclusionQuery>>(DeviceResourceKind::OcclusionQueries, *this))
{
}

OcclusionQuery::~OcclusionQuery()
{
    m_registration.reset();
    DeviceLock lock;
    Release();
}

void OcclusionQuery::Create()
{
    DeviceLock lock;
    // A second Create would otherwise overwrite the only pointer to the earlier device query and leak it.
    Release();
    // Before the device is open there is nothing to create the query on (the call would go through null);
    // a query without a device object ignores Begin and End and Poll answers at once.
    IDirect3DDevice9* device = RenderDevice::GetInstance()->GetDevice();
    if (device != nullptr)
        device->CreateQuery(D3DQUERYTYPE_OCCLUSION, &m_query);
}

// A query the device never made (none was open, or it refused) has nothing to issue: the call would go
// through null.
void OcclusionQuery::Begin()
{
    if (m_query != nullptr)
        m_query->Issue(D3DISSUE_BEGIN);
}

// As Begin: nothing to issue or flush without a device query.
void OcclusionQuery::End()
{
    if (m_query == nullptr)
        return;
    m_query->Issue(D3DISSUE_END);
    m_query->GetData(nullptr, 0, D3DGETDATA_FLUSH);
}

bool OcclusionQuery::Poll()
{
    if (m_query == nullptr)
        return true;
    const HRESULT result = m_query->GetData(&m_result, sizeof(m_result), D3DGETDATA_FLUSH);
    return result == D3D_OK || result == D3DERR_DEVICELOST;
}

void OcclusionQuery::Release()
{
    DeviceLock lock;
    ReleaseObject(m_query);
}
