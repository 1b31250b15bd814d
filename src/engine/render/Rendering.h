#pragma once
// Entry points of the rendering stand-in for hosts.

namespace engine {

// Makes Camera, MeshRenderer, ParticleSystemRenderer, Projector,
// SkinnedMeshRenderer, MeshFilter, PostProcessLayer, TextMesh, Light, Skybox,
// FlareLayer and ParticleSystem creatable by their full class names
// (templates and scenes described as data).
void RegisterRenderComponents();

}  // namespace engine
