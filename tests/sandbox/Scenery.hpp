#pragma once
// The still parts of the sandbox: the camera with its sky, the sun, clouds, hills, the ground the figure stands
// on, the launch pedestal and the signpost with world text.

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace spearstand::sandbox {

/// "Main Camera": orthographic, half-height 6.75 (x −12…12 on 16:9), with the sky drawn behind everything.
engine::Camera& BuildCamera();

/// Everything in the background and the ground, which has a static box collider whose top is kGroundTop.
void BuildScenery();

/// The stone pedestal at the launch point; the thrower puts its spear on it.
engine::GameObject& BuildPedestal();

}  // namespace spearstand::sandbox
