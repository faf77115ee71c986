#include "audio/engine/SoundSampleData.h"

#include "audio/engine/SoundBuffer.h"
#include "audio/engine/SoundEngine.h"
#include "data/files/File.h"
#include "foundation/diagnostics/Log.h"
#include "platform/sndlib/Sndlib.h"

SoundSampleData::~SoundSampleData()
{
    SoundEngine::GetInstance()->Forget(this);
    SoundBuffer::Free(m_buffer);
}

bool SoundSampleData::Load(const String& path)
{
    File file(path, FileMode::Read);
    if (!file.IsOpen())
        return false;
    m_buffer = SoundBuffer::ReadFrom(file, file.GetSize(), m_size);
    file.Close();
    ReportDamage();
    return true;
}

// A damaged file is reported with a clear message on standard error, even with logging off (the
// program's rule for every reader of files). Sounds are read when the game starts and many play rarely,
// some never in a session: a damaged one is named when it is read, not only when it first plays (the
// driver, finding it reported, then says nothing more of it).
void SoundSampleData::ReportDamage() const
{
    if (m_buffer == nullptr)
        return;
    const char* damage = SNDLIB_sample_file_damage(m_buffer, m_size, GetName().GetCString());
    if (damage != nullptr && IsFirstReportOfDamage())
        LogDataProblem("Sound '%s' cannot be played: it is a damaged WAVE file: %s", GetName().GetCString(), damage);
}

void SoundSampleData::Unload()
{
    SoundBuffer::Free(m_buffer);
    m_buffer = nullptr;
    m_size = 0;
}
