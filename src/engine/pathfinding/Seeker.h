#pragma once
// The path-finding package's seeker and its path objects, over the engine's
// navigation mesh.
//
// Seeker::StartPath queues a request; it is answered in a later frame on the
// main thread (each frame, after the Update calls, every request made in an
// earlier frame is computed and its callback called, in request order). A
// seeker destroyed before its answer drops it without a call.
//
// A Path carries the requested start and end points, an error flag (no
// navigation mesh, the start off the mesh or no walkable polygon) with its
// text, and the corners of the found path (a partial path is no error: it
// ends where the mesh comes nearest the end). Users claim a path while they
// hold it and release it after; releasing an owner that never claimed is an
// error (logged), so double releases show.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

class Path {
public:
    Vector3 originalStartPoint;
    Vector3 originalEndPoint;
    bool error = false;
    std::string errorLog;
    std::vector<Vector3> vectorPath;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void Claim(const void* owner);
    void Release(const void* owner);
    int claimCount() const { return static_cast<int>(claimedBy_.size()); }

private:
    std::vector<const void*> claimedBy_;
};

class Seeker final : public MonoBehaviour {
public:
    // Makes the seeker and the avoidance controller creatable by class name.
    static void RegisterComponents();

    ENGINE_CLASS("Pathfinding.Seeker")
public:
    using OnPathDelegate = std::function<void(const std::shared_ptr<Path>&)>;

    int areaMask = NavMesh::AllAreas;

    // Queues a path from start to end; the callback runs when it is answered.
    std::shared_ptr<Path> StartPath(Vector3 start, Vector3 end, OnPathDelegate callback);

    // Requests of this seeker not yet answered.
    int pending() const { return pending_; }
    // Requests made and answered over the seeker's life.
    int requests() const { return requests_; }
    int answered() const { return answered_; }

    // Answers every request made before the present frame (the package does
    // this once per frame; exposed for hosts without the frame driver).
    static void AnswerQueued();

private:
    friend struct SeekerQueue;
    int pending_ = 0;
    int requests_ = 0;
    int answered_ = 0;
};

}  // namespace engine
