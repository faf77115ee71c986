/*
 * Update collects raw frame times and, each time the averaging period is filled, turns them into
 * an average and starts a new sum. Draw shows the last frame and that average as two lines of text
 * over a blended band. The average stays 0 until the first period is complete, and Draw shows
 * nothing until then.
 */
#include "render/immediate/FrameRateCounter.h"

#include "foundation/text/String.h"
#include "platform/d3d9/D3D9Types.h"
#include "render/device/RenderBuffer.h"
#include "render/device/RenderContext.h"
#include "render/device/RenderDevice.h"
#include "render/device/RenderState.h"
#include "render/immediate/DebugFont.h"
#include "render/immediate/ImmediateRect.h"
#include "render/shaders/TimeInfo.h"

namespace
{
constexpr float kBandHeight = 48.0f;
constexpr float kTextLeft = 16.0f;
constexpr Color32 kBandColour(0, 0, 0, 128);
constexpr Color32 kTextColour = Color32::White;
} // namespace

FrameRateCounter::FrameRateCounter(float averagingPeriod) : m_averagingPeriod(averagingPeriod) {}

void FrameRateCounter::Update()
{
    // The measured time of the frame: the game's step is clamped to 0.1 s, and a stall must show as slow.
    m_lastFrameTime = TimeInfo::GetInstance()->GetRawStep();
    ++m_framesCounted;
    m_accumulatedTime += m_lastFrameTime;
    // With a period of 0.25 s and frames of 20 ms, the 13th frame brings the sum to 0.26 s and the
    // average becomes 0.26 / 13 = 0.02 s. The old average stays on show while the next period
    // fills.
    if (m_accumulatedTime >= m_averagingPeriod)
    {
        m_averageFrameTime = m_accumulatedTime / static_cast<float>(m_framesCounted);
        m_framesCounted = 0;
        m_accumulatedTime = 0.0f;
    }
}

void FrameRateCounter::Draw() const
{
    // Also guards the two divisions below, which turn frame times into rates.
    if (m_lastFrameTime <= 0.0f || m_averageFrameTime <= 0.0f)
        return;

    RenderContext* context = RenderDevice::GetInstance()->GetContext();
    RenderBuffer backBuffer(*context);
    // Source times alpha plus destination times one minus alpha lets the frame show through the
    // band. The three states are kept in named locals so that they live until the end of Draw,
    // past the band and both texts.
    const RenderState blending = RenderState::PushAlphaBlendEnable(1);
    const RenderState sourceBlend = RenderState::PushSrcBlend(D3DBLEND_SRCALPHA);
    const RenderState destinationBlend = RenderState::PushDestBlend(D3DBLEND_INVSRCALPHA);
    float y = static_cast<float>(context->GetHeight()) - kBandHeight;
    ImmediateDrawColoredRect(0.0f, y, static_cast<float>(context->GetWidth()), kBandHeight, kBandColour);
    const String last = String::Format("ms: %f   FPS: %f", static_cast<double>(m_lastFrameTime * 1000.0f),
                                       static_cast<double>(1.0f / m_lastFrameTime));
    // The returned height moves the second line below the first: on a back buffer 720 high the
    // band starts at 672, and the lines are at 672 and 688.
    y += DrawDebugText(last.GetCString(), kTextLeft, y, kTextColour, 1.0f);
    const String average =
        String::Format("ms (avg): %.2f   FPS (avg): %.2f", static_cast<double>(m_averageFrameTime * 1000.0f),
                       static_cast<double>(1.0f / m_averageFrameTime));
    DrawDebugText(average.GetCString(), kTextLeft, y, kTextColour, 1.0f);
}
