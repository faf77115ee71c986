// Installs the curve operations that tree conversion in the model-file reader needs, when the program
// (or a test program) linked with the animation runtime starts.
#include "animation/curves/Curve.h"
#include "animation/curves/CurveFormatTypes.h"
#include "animation/curves/CurveIdentification.h"
#include "animation/curves/UncompressedCurves.h"
#include "modelfile/conversion/CurveConversionHooks.h"
#include "modelfile/types/MemberSizes.h"

#include <cstring>

namespace anim
{
namespace
{
void MakeStaticCurve(unsigned char* curveRecord, void* curveData, std::int32_t knotCount, std::int32_t degree,
                     std::int32_t dimension, float* knots, float* controls)
{
    curve2 curve;
    CurveMakeStaticDaK32fC32f(curve, curveData, knotCount, degree, dimension, knots, controls);
    std::memcpy(curveRecord, &curve, sizeof(curve));
}

// Asked at conversion time: the definitions are not yet built while static initialisers run.
std::int32_t StaticCurveDataSize()
{
    return GetTotalObjectSize(CurveDataTypeDaK32fC32f);
}

struct Installer
{
    Installer()
    {
        static const CurveConversionHooks hooks = {&StaticCurveDataSize, &MakeStaticCurve, &CurveRecordFormat};
        SetCurveConversionHooks(&hooks);
    }
};

const Installer installer;
} // namespace
} // namespace anim
