#pragma once

#include "data/files/OutputStream.h"

class File;

// Writes onto a File it does not own. A write succeeds when the file took every byte.
class FileOutputStream final : public OutputStream
{
public:
    explicit FileOutputStream(File* file);

    // The file's position.
    std::uint32_t Tell() const override;

protected:
    bool WriteBytes(const void* data, std::uint32_t length) override;

private:
    File* m_file;
};
