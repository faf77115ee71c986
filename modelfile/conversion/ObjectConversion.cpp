/*
 * Converts a single record into an existing one by handing both to the shared member conversion,
 * ConvertRecordMembers. The two public functions differ only in the zero-fill flag they pass,
 * which decides what happens to destination members that have no source. Just the record addresses
 * are tested for null here; the definitions are passed on as given.
 */
#include "modelfile/conversion/ObjectConversion.h"

#include "modelfile/conversion/ConversionOutput.h"

namespace modelfile
{
namespace
{
void ConvertObject(bool zeroFill, const DataTypeMember* sourceType, const void* sourceObject,
                   const DataTypeMember* destinationType, void* destinationObject, MemberConversionCallback memberCallback)
{
    // A missing record on either side has nothing to convert: a null source would be read through.
    if (sourceObject == nullptr || destinationObject == nullptr)
        return;
    // The member pass needs an output, but this one is local and gets no storage here, so nothing
    // in the destination may depend on it after the call.
    ConversionOutput noOutput;
    const MemberPass pass{&noOutput, zeroFill, memberCallback};
    ConvertRecordMembers(pass, sourceType, static_cast<const unsigned char*>(sourceObject), destinationType,
                         static_cast<unsigned char*>(destinationObject));
}
} // namespace

void ConvertObjectWithRemap(const DataTypeMember* sourceType, const void* sourceObject,
                            const DataTypeMember* destinationType, void* destinationObject,
                            MemberConversionCallback memberCallback)
{
    ConvertObject(true, sourceType, sourceObject, destinationType, destinationObject, memberCallback);
}

void MergeObjectWithRemap(const DataTypeMember* sourceType, const void* sourceObject,
                          const DataTypeMember* destinationType, void* destinationObject,
                          MemberConversionCallback memberCallback)
{
    ConvertObject(false, sourceType, sourceObject, destinationType, destinationObject, memberCallback);
}
} // namespace modelfile
