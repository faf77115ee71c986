// Reads arbitrary bytes as the settings file of an action minigame (the first byte picks the class and
// the platform section) and computes what the settings derive: the crossbow's disc plane, also after an
// editor refresh; with bit 0 of the first byte set, the air-hockey table stepped with both mallets
// driven, whose velocities stay free of NaN from the settings' speed limits; with bit 1 set, the
// tree-felling game's: with bit 2 its settings, from which the row of trees and the swing gesture's
// thresholds (at least 1) are derived, else its wood-chip tunables, after which the chips emit, fly and
// draw (a spawn rate that is no positive number emits none); with bit 3 set (bits 0 and 1 clear), the
// button-mashing host count drawn and the progress marks derived from its means; with bit 4 set, the
// tire-rolling cone, the aim's offsets, a launch and the box checks along it; with bit 5 set (bits 0, 1, 3
// and 4 clear) and bit 2 clear, the spaghetti duel's, from which the grab speed and grab moment are
// derived (a desired grab time of 0 or less grabs at the press); with bits 5 and 2 set, the slingshot's
// table plane, point areas and the computer's and a human's band placement, which end whatever the
// table; with bits 3 and 4 set and bit 2 clear (tested first), the candle game's, from which the bench of
// candles is placed, a match flame moved in a frame of no time (which stays finite) and of 1/60 s and hit
// by a ray, and the blip rows drawn (a minimum above the maximum is swapped), scanned and pressed; with
// bits 4 and 2 set (tested first), the toy railway's, from which the track and the marble run are built
// and queried (at most 64 control points; speeds above 0) and a ball's landing and the computer's release
// are timed; with bits 3 and 2 set (tested first too, after the toy railway's), the shuffleboard's zones
// scored over a few positions and its discs stepped after a push into the others, zones of no length
// scoring nothing and no friction or mass left at 0 or less. Reading must neither crash nor reach outside
// its buffers.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzMemoryFile.h"
#include "fuzz/FuzzRenderDevice.h"
#include "fuzz/minigames/SettingsFuzzRead.h"
#include "minigames/action/airhockey/AirhockeyMiniGameInfo.h"
#include "minigames/action/airhockey/AirhockeyTable.h"
#include "foundation/core/RandomGenerator.h"
#include "minigames/action/armbrustschiessen/ArmbrustschiessenMiniGameInfo.h"
#include "minigames/action/autoreifen/AutoreifenMiniGameInfo.h"
#include "minigames/action/autoreifen/AutoreifenRules.h"
#include "minigames/action/baeumefaellen/BaeumeFaellenMiniGameInfo.h"
#include "minigames/action/baeumefaellen/WoodChipParticleSystem.h"
#include "minigames/action/eisenbahn/EisenbahnMiniGameInfo.h"
#include "minigames/action/eisenbahn/EisenbahnRules.h"
#include "minigames/action/eisenbahn/EisenbahnTrack.h"
#include "minigames/action/common/spline/CatmullRomSpline.h"
#include "minigames/action/flitschen/FlitschenMiniGameInfo.h"
#include "minigames/action/flitschen/FlitschenShooting.h"
#include "minigames/action/kerzenanzuenden/Flame.h"
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenMiniGameInfo.h"
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenRules.h"
#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenMiniGameInfo.h"
#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenRules.h"
#include "minigames/action/shuffleboard/Disc.h"
#include "minigames/action/shuffleboard/ShuffleboardBoard.h"
#include "minigames/action/shuffleboard/ShuffleboardMiniGameInfo.h"
#include "minigames/action/shuffleboard/ShuffleboardPhysics.h"
#include "minigames/action/spaghetti/SpaghettiMiniGameInfo.h"
#include "minigames/action/spaghetti/SpaghettiRules.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
// The one device of the games that make device objects, made on first use.
void OpenDevice()
{
    static FuzzRenderDevice device(16);
}

void FuzzAirhockey(const std::uint8_t* data, std::size_t size)
{
    AirhockeyMiniGameInfo airhockey;
    settingsfuzz::Read(data, size, airhockey);
    airhockey.TakeChanged();
    AirhockeyTable table(airhockey, nullptr);
    table.SetComputerMallet(true, data[0] >> 6);
    table.PlaceForServe(1);
    for (std::int32_t step = 0; step < 8; ++step)
    {
        for (std::int32_t direction = 0; direction < 4; ++direction)
        {
            table.AccelerateMallet(0, direction, 1.0f / 60.0f, 1.0f);
            table.AccelerateMallet(1, direction, 1.0f / 60.0f, 0.5f);
        }
        // No speed limit, not even 0, less or NaN, turns a finite velocity into NaN.
        const Vector2 start(3.0f, -2.0f);
        table.GetBody(0).velocity = start;
        table.AccelerateMallet(0, step & 3, 1.0f / 60.0f, 1.0f);
        const Vector2 driven = table.GetBody(0).velocity;
        if (std::isfinite(airhockey.malletAccelerationIntercept) && std::isfinite(airhockey.malletAccelerationSlope) &&
            std::isfinite(airhockey.malletDecelerationIntercept) && std::isfinite(airhockey.malletDecelerationSlope) &&
            std::isfinite(airhockey.malletInstantVelocity))
            FuzzCheck(!std::isnan(driven.x) && !std::isnan(driven.y));
        table.SteerComputerMallet(1.0f / 60.0f);
        table.Step(1.0f / 60.0f);
    }
}

// The bytes after the first as the chips' cast file, read as the game reads it.
void FuzzWoodChips(const std::uint8_t* data, std::size_t size)
{
    OpenDevice();
    static FuzzMemoryFile file("ParticleSystem.xml");
    SetFatalErrorCallback(settingsfuzz::ThrowFatalData);
    WoodChipParticleSystem chips;
    chips.Load();
    auto* casts = new CastManager();
    CastManager::SetInstance(casts);
    Cast* cast = casts->GetOrCreateCast("Props/BaeumeFaellenMiniGame/ParticleSystem", 1);
    cast->SetFileName(file.Set(data + 1, size - 1));
    cast->CreateMember(&chips, 1);
    try
    {
        casts->LoadCast("Props/BaeumeFaellenMiniGame/ParticleSystem");
    }
    catch (const settingsfuzz::FatalData&)
    {
    }
    casts->RemoveCast(cast);
    delete casts;
    CastManager::SetInstance(nullptr);
    chips.Update(1.0f);
    chips.Emit(20);
    if (!std::isfinite(chips.spawnRate) || chips.spawnRate <= 0.0f)
        FuzzCheck(chips.CountLiving() == 0);
    for (std::int32_t frame = 0; frame < 4; ++frame)
        chips.Update(1.0f / 60.0f);
    chips.Render();
}

// Hears nothing the rows say.
class FuzzCandleListener final : public KerzenBlipListener
{
public:
    void OnBlipState(KerzenBlipRow /*row*/, std::int32_t /*blip*/, KerzenBlipState /*state*/) override {}
    void OnBlipMissed() override {}
    void OnBlipHit() override {}
    void OnPressFailed() override {}
};

void FuzzCandle(const std::uint8_t* data, std::size_t size)
{
    OpenDevice();
    KerzenAnzuendenMiniGameInfo candle;
    settingsfuzz::Read(data, size, candle);
    Vector3 wick;
    for (std::int32_t index = 0; index < KerzenAnzuendenMiniGameInfo::CANDLE_COUNT; ++index)
        wick = candle.GetCandlePosition(index) + candle.candleToFlameOffset;
    Flame flame(candle.matchFlameSize);
    flame.visible = true;
    flame.radius = candle.flameAnimationRadius;
    flame.speed = candle.flameAnimationSpeed;
    flame.minVelocity = candle.minFlameVelocity;
    flame.maxVelocity = candle.maxFlameVelocity;
    flame.dampening = candle.flameAnimationDampening;
    flame.borderCut = candle.flameBorderCut;
    Flame::firstPersonMode = true;
    flame.position = Vector3(1.0f, 1.0f, 1.0f);
    flame.previousPosition = Vector3(0.5f, 1.0f, 1.0f);
    flame.Update(0.0f);
    if (std::isfinite(flame.radius) && std::isfinite(flame.dampening))
        for (const Vector3& vertex : flame.GetVertices())
            FuzzCheck(std::isfinite(vertex.x) && std::isfinite(vertex.y));
    flame.previousPosition = flame.position;
    flame.position = wick;
    flame.Update(1.0f / 60.0f);
    flame.HitTest(Ray3(wick, Vector3(0.0f, 0.0f, -1.0f)));
    Flame::firstPersonMode = false;
    g_randomGenerator->SetSeed(data[0]);
    FuzzCandleListener listener;
    KerzenBlipRows rows(candle, data[0] >> 6);
    rows.Generate();
    for (float position = 0.0f; position <= 1.0f; position += 0.125f)
    {
        rows.Scan(position, listener);
        rows.Press(KERZEN_ROW_TOP, position, listener);
    }
    rows.StartWalk(candle.aiMinCandlesMatchOut[0], true);
    rows.AiPress(1.0f, 0, listener);
    rows.IsMatchOut();
}

void FuzzTreeSettings(const std::uint8_t* data, std::size_t size)
{
    BaeumeFaellenMiniGameInfo tree;
    settingsfuzz::Read(data, size, tree);
    for (std::int32_t index = 0; index < BaeumeFaellenMiniGameInfo::TREE_COUNT; ++index)
        tree.GetTreePosition(index);
    tree.GetTreeRotation();
    for (const std::int32_t threshold : {tree.GetGestureStartThreshold(), tree.GetGestureSustainThreshold()})
        FuzzCheck(threshold >= -1000000000 && threshold <= 1000000000);
}

void FuzzButtonMashing(const std::uint8_t* data, std::size_t size)
{
    KnoepfchenDrueckenMiniGameInfo mashing;
    settingsfuzz::Read(data, size, mashing);
    g_randomGenerator->SetSeed(data[0]);
    for (int difficulty = 0; difficulty < KnoepfchenDrueckenMiniGameInfo::DIFFICULTIES; ++difficulty)
    {
        const float mean = mashing.hostCountMean[difficulty];
        // A first number of 0 (no logarithm) is let through: the count must stay in range all the same.
        const float u1 = g_randomGenerator->GetFloat();
        const float u2 = g_randomGenerator->GetFloat();
        const std::int32_t count = KnoepfchenDrueckenRules::HostCountOf(u1, u2, mean, mashing.hostCountMaxDeviation[difficulty]);
        FuzzCheck(count >= 0 && count <= KnoepfchenDrueckenRules::MAX_HOST_COUNT);
        KnoepfchenDrueckenRules::ProgressMarks marks;
        marks.Update(static_cast<std::int32_t>(size), mean, 1.0f);
        const float movement = marks.Movement(2.0f);
        FuzzCheck(movement >= 0.0f && movement <= 1.0f);
    }
}

void FuzzTireRolling(const std::uint8_t* data, std::size_t size)
{
    AutoreifenMiniGameInfo tire;
    settingsfuzz::Read(data, size, tire);
    const AutoreifenRules::Gap gap = AutoreifenRules::GapOf(tire, 1.0f);
    for (int difficulty = 0; difficulty < AutoreifenMiniGameInfo::DIFFICULTIES; ++difficulty)
    {
        const float low = tire.GetConeMinimum(difficulty);
        const float high = tire.GetConeMaximum(difficulty);
        for (const float aim : {0.0f, low, 0.5f, high, 1.0f})
            AutoreifenRules::OffsetOfAim(aim, low, high, gap);
        const Vector3 target = tire.leftBoxPosition + (tire.rightBoxPosition - tire.leftBoxPosition) * 0.5f;
        AutoreifenRules::Motion motion;
        motion.velocity = AutoreifenRules::LaunchVelocity(Vector3(0.0f, 0.0f, 0.0f), target, 0.0f,
                                                          tire.GetLaunchSpeed(tire.firstMarkerPosition[difficulty]));
        motion.spin = tire.angularVelocity;
        for (int step = 0; step < 8; ++step)
        {
            AutoreifenRules::StepTire(motion, 1.0f / 60.0f);
            AutoreifenRules::HeadingOf(motion.velocity);
            AutoreifenRules::CheckTire(tire, motion, 0.5f);
        }
    }
}

void FuzzSpaghettiSettings(const std::uint8_t* data, std::size_t size)
{
    SpaghettiMiniGameInfo spaghetti;
    settingsfuzz::Read(data, size, spaghetti);
    spaghetti.TakeChanged();
    for (const float grabTime : {spaghetti.grabTimeMaleV1, spaghetti.grabTimeFemaleV2})
    {
        const float speed = SpaghettiGrabSpeed(grabTime, spaghetti.desiredGrabTime);
        if (!(spaghetti.desiredGrabTime > 0.0f))
            FuzzCheck(SpaghettiGrabReached(grabTime, speed, 0.0f, spaghetti.desiredGrabTime));
        SpaghettiSecondGrabSpeed(spaghetti.grabTimeMaleV2, grabTime, speed, 0.1f);
    }
    for (std::int32_t difficulty = 0; difficulty < SpaghettiMiniGameInfo::DIFFICULTIES; ++difficulty)
        spaghetti.GetAiChanceOfFoul(difficulty);
}

void FuzzFlitschen(const std::uint8_t* data, std::size_t size)
{
    FlitschenMiniGameInfo sling;
    settingsfuzz::Read(data, size, sling);
    sling.EditorRefresh();
    std::vector<Vector3> ring;
    for (std::int32_t bone = 0; bone < 6; ++bone)
        ring.emplace_back(0.3f * static_cast<float>(bone % 3) - 0.3f, 0.0f, bone < 3 ? 0.2f : -0.2f);
    const FlitschenShooting::EndPoses poses{ring, ring, {}};
    RandomGeneratorStd random;
    random.SetSeed(data[0]);
    const Vector3 shooter(-2.0f, 0.0f, 0.0f);
    for (std::int32_t wanted = 0; wanted < FlitschenMiniGameInfo::AREAS; ++wanted)
    {
        const FlitschenShooting::BandLayout band = FlitschenShooting::LayComputerBand(sling, random, wanted, poses, shooter);
        FuzzCheck(band.score >= 0 && band.score <= 3 && band.variant >= 1 && band.variant <= 3);
        const std::int32_t area = FlitschenShooting::TableArea(sling, band.position);
        FuzzCheck(area >= 0 && area <= 3);
    }
    std::int32_t sideMiss = 0;
    const Vector3 landing = FlitschenShooting::HumanLandingPoint(sling, shooter, sling.GetTargetCenterPosition(), 0.5f, sideMiss);
    const FlitschenShooting::BandLayout human = FlitschenShooting::LayHumanBand(sling, random, landing, poses, shooter);
    FuzzCheck(human.score >= 0 && human.score <= 3 && sideMiss >= 0 && sideMiss <= 2);
}

void FuzzShuffleboard(const std::uint8_t* data, std::size_t size)
{
    ShuffleboardMiniGameInfo shuffle;
    settingsfuzz::Read(data, size, shuffle);
    FuzzCheck(shuffle.frictionCoefficient > 0.0f && shuffle.discMass > 0.0f);
    ShuffleboardBoard board(shuffle);
    board.Rebuild();
    const bool zones = shuffle.sevenLength + shuffle.eightWidth + shuffle.tenLength > 0.0f;
    for (const Vector3& point : board.GetAimPoints())
    {
        const std::int32_t score = board.Score(Vector2(point.x, point.z), shuffle.discRadius);
        FuzzCheck(score == -10 || score == 0 || score == 7 || score == 8 || score == 10);
        FuzzCheck(zones || score == 0);
    }
    Disc::SetShared(shuffle.discRadius, shuffle.discMass);
    std::array<std::unique_ptr<Disc>, ShuffleboardPhysics::DISCS> discs;
    std::array<Disc*, ShuffleboardPhysics::DISCS> pointers{};
    const ShuffleboardBoard::AimPoints& points = board.GetAimPoints();
    for (std::size_t index = 0; index < discs.size(); ++index)
    {
        discs[index] = std::make_unique<Disc>(&shuffle, 0u);
        const Vector3& at = index < points.size() ? points[index] : shuffle.boardCenter;
        discs[index]->position = Vector2(at.x, at.z);
        discs[index]->shot = index % 2 == 0;
        pointers[index] = discs[index].get();
    }
    discs[7]->velocity = Vector2(shuffle.GetPushSpeed(0.5f), 0.0f);
    discs[7]->shot = true;
    ShuffleboardPhysics physics;
    physics.SetDiscs(pointers);
    physics.SetMaxVelocity(shuffle.maxVelocity);
    for (std::int32_t step = 0; step < 16; ++step)
        physics.Step(1.0f / 60.0f);
    // A disc not yet shot never moves, even when hit.
    for (std::size_t index = 1; index < 7; index += 2)
        FuzzCheck(discs[index]->velocity == Vector2(0.0f, 0.0f));
    Disc::SetShared(0.762f, 0.425f);
}

void FuzzEisenbahn(const std::uint8_t* data, std::size_t size)
{
    EisenbahnMiniGameInfo rail;
    settingsfuzz::Read(data, size, rail);
    rail.EditorRefresh();
    FuzzCheck(rail.GetControlPointCount() <= EisenbahnMiniGameInfo::MAX_CONTROL_POINTS);
    FuzzCheck(rail.minTrainSpeed > 0.0f && rail.maxTrainSpeed > 0.0f && rail.ballRollingSpeed > 0.0f);
    const EisenbahnTrack track(rail.trackCenter, rail.trackWidth, rail.trackHeight, rail.trackCornerRadius);
    CatmullRomSpline run;
    for (std::size_t index = 0; index < rail.GetControlPointCount(); ++index)
        run.Add(rail.GetControlPoint(index).GetPosition());
    float distance = 0.0f;
    const float drop = run.GetPoints().empty() ? 0.0f : track.Project(run.GetPoints().back(), distance);
    for (const float fraction : {0.0f, 0.25f, 0.5f, 0.999f})
    {
        run.PointAtLengthFraction(fraction, 100, &CatmullRomSpline::EuclideanDistance);
        const Vector3 point = track.GetPoint(fraction);
        track.GetHeading(fraction);
        track.Project(point, distance);
        if (!(track.GetLength() > 0.0f))
            FuzzCheck(point == rail.trackCenter);
    }
    const float trainSpeed = rail.minTrainSpeed + (rail.maxTrainSpeed - rail.minTrainSpeed) * 0.5f;
    const EisenbahnRules::Landing landing = EisenbahnRules::TestLanding(rail, 0.3f, trainSpeed, drop);
    FuzzCheck(landing.wagon >= -1 && landing.wagon < EisenbahnRules::WAGONS);
    const std::int32_t hits[EisenbahnRules::WAGONS] = {1, 0, 1};
    g_randomGenerator->SetSeed(data[0]);
    const float target = EisenbahnRules::ComputerTarget(rail, data[0] % 3, hits, drop, *g_randomGenerator);
    const float delay = EisenbahnRules::ReleaseDelay(rail, 0.3f, trainSpeed, target);
    // With finite settings every ball rolls forward and every release lies within one lap.
    if (std::isfinite(trainSpeed) && std::isfinite(rail.ballRollingSpeed) && std::isfinite(target))
    {
        FuzzCheck(landing.ballSpeed > 0.0f);
        FuzzCheck(delay >= 0.0f && delay <= 1.0f / trainSpeed * 1.001f + 1e-3f);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > kFuzzInputLimit)
        return 0;
    if ((data[0] & 0x1C) == 0x18)
    {
        FuzzCandle(data, size);
        return 0;
    }
    if ((data[0] & 0x14) == 0x14)
    {
        FuzzEisenbahn(data, size);
        return 0;
    }
    if ((data[0] & 0x0C) == 0x0C)
    {
        FuzzShuffleboard(data, size);
        return 0;
    }
    if ((data[0] & 1) != 0)
    {
        FuzzAirhockey(data, size);
        return 0;
    }
    if ((data[0] & 2) != 0)
    {
        if ((data[0] & 4) != 0)
            FuzzTreeSettings(data, size);
        else
            FuzzWoodChips(data, size);
        return 0;
    }
    if ((data[0] & 8) != 0)
    {
        FuzzButtonMashing(data, size);
        return 0;
    }
    if ((data[0] & 16) != 0)
    {
        FuzzTireRolling(data, size);
        return 0;
    }
    if ((data[0] & 32) != 0)
    {
        if ((data[0] & 4) != 0)
            FuzzFlitschen(data, size);
        else
            FuzzSpaghettiSettings(data, size);
        return 0;
    }
    ArmbrustschiessenMiniGameInfo crossbow;
    settingsfuzz::Read(data, size, crossbow);
    crossbow.EditorRefresh();
    crossbow.UpdateDiscPlane();
    // Points that span a plane well inside the float range give a unit normal.
    const Vector3& center = crossbow.GetTargetCenter().GetPosition();
    const Vector3 a = crossbow.GetDiscPoint1().GetPosition() - center;
    const Vector3 b = crossbow.GetDiscPoint2().GetPosition() - center;
    const float spanned = a.Cross(b).Length();
    if (std::isfinite(spanned) && spanned > 1e-10f && spanned < 1e10f)
        FuzzCheck(std::fabs(crossbow.GetDiscNormal().Length() - 1.0f) < 1e-3f);
    return 0;
}
