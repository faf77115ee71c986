/*
 * Lets menu code drive a game-world character either by its state graph or by single clips.
 * LoadStateGraph switches the graph on and PlayAnimation switches it off, so the later call
 * decides. LoadAnimations has to come before the first play of a new clip, which is looked up in
 * the folder it stored.
 */
#include "minigames/framework/MiniGameUiCharacter.h"

#include "models/animated/MeshGroupAnimator.h"
#include "models/meshes/MeshGroup.h"
#include "models/sampling/AnimationControl.h"

// m_owned is declared before m_character and so is built first; the reference needs it to exist.
MiniGameUiCharacter::MiniGameUiCharacter(const String& id, const String& modelFile, const String& variation)
    : m_owned(std::make_unique<Character>(id, modelFile, variation)), m_character(*m_owned)
{
}

// m_owned stays null here, so destroying the adapter leaves the character alone.
MiniGameUiCharacter::MiniGameUiCharacter(Character& character) : m_character(character)
{
}

void MiniGameUiCharacter::LoadStateGraph(const String& file, const String& animationFolder)
{
    m_character.SetStateGraphEnabled(true);
    m_character.LoadStateGraph(file, animationFolder, String());
}

void MiniGameUiCharacter::RequestStateChange(const String& state)
{
    m_character.RequestStateChange(state);
}

void MiniGameUiCharacter::ForceStateChange(const String& transition)
{
    m_character.StartTransition(transition);
}

void MiniGameUiCharacter::LoadAnimations(const String& folder)
{
    m_animationFolder = folder;
}

void MiniGameUiCharacter::PlayAnimation(const String& name, bool loop, float startFraction)
{
    // Registration goes by name: a clip already registered is not loaded again after a folder
    // change.
    if (!m_character.IsAnimationRegistered(name))
        m_character.LoadAnimations(m_animationFolder, name, loop);
    m_character.SetStateGraphEnabled(false);
    if (AnimationControl* control = m_character.PlayAnimation(name, true, true))
    {
        // Set on each play, as the same clip may be asked for looping once and single the next
        // time; 0 means no limit.
        control->SetLoopCount(loop ? 0 : 1);
        // A fraction of 0.25 in a clip of duration 4 starts it at 1.
        control->SetLocalClockOffset(startFraction * control->GetDuration());
    }
}

void MiniGameUiCharacter::SetTransform(const Vector3& position, const Quaternion& rotation)
{
    UiCharacter::SetTransform(position, rotation);
    m_character.GetTransform().SetPosition(position);
    m_character.GetTransform().SetRotation(rotation);
}

void MiniGameUiCharacter::SetPosition(const Vector3& position)
{
    UiCharacter::SetPosition(position);
    m_character.GetTransform().SetPosition(position);
}

AxisAlignedBox MiniGameUiCharacter::ComputeBoundingBox()
{
    MeshGroupAnimator* animator = m_character.GetAnimator();
    if (animator == nullptr)
        return AxisAlignedBox();
    // Refreshed first, so the box read below fits the current pose. Without an animator the caller
    // gets a default box.
    animator->UpdateBoundingBox();
    return animator->GetMeshGroup()->GetBoundingBox();
}

void MiniGameUiCharacter::Update(float dt)
{
    // Not tied to visibility, so a hidden character keeps animating.
    m_character.Update(dt);
}

void MiniGameUiCharacter::Draw()
{
    if (IsVisible())
        m_character.Draw(false);
}
