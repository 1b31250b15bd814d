/*
 * Queues path requests and answers them later from a frame hook. StartPath hands back an empty
 * Path at once and stores it with the seeker, the callback and the frame number; AnswerQueued
 * later fills that same object through SeekerQueue::Compute and then calls the callback. The
 * results must therefore not be read before the answer arrives.
 */
#include "engine/pathfinding/Seeker.h"

#include <algorithm>
#include <deque>

#include "engine/ComponentFactory.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/pathfinding/RVOController.h"

namespace engine {

struct SeekerQueue {
    struct Request {
        Ref<Seeker> seeker;
        std::shared_ptr<Path> path;
        Seeker::OnPathDelegate callback;
        int frame = 0;
    };
    std::deque<Request> queue;

    // The hooks are added on first use, so the per-frame answering starts with the first request.
    static SeekerQueue& Get() {
        static SeekerQueue q;
        static bool hooked = false;
        if (!hooked) {
            hooked = true;
            Engine::AddHook(EngineHook::Animate, [] { Seeker::AnswerQueued(); });
            Engine::AddHook(EngineHook::Shutdown, [] { q.queue.clear(); });
        }
        return q;
    }

    // The status is copied on failure as well; vectorPath is filled only on success.
    static void Compute(Seeker& s, Path& p) {
        NavMeshPath nav;
        if (!NavMesh::data()) {
            p.error = true;
            p.errorLog = "no navigation mesh";
        } else if (!NavMesh::CalculatePath(p.originalStartPoint, p.originalEndPoint, s.areaMask, nav)) {
            p.error = true;
            p.errorLog = "no walkable polygon near the start point " + p.originalStartPoint.ToString();
        } else {
            p.vectorPath = nav.corners();
        }
        p.status = nav.status();
    }
};

void Path::Claim(const void* owner) { claimedBy_.push_back(owner); }

// Removes one claim only, so an owner that claimed twice must release twice.
void Path::Release(const void* owner) {
    auto it = std::find(claimedBy_.begin(), claimedBy_.end(), owner);
    if (it == claimedBy_.end()) {
        Debug::LogError("Path.Release: the path was not claimed by this owner");
        return;
    }
    claimedBy_.erase(it);
}

std::shared_ptr<Path> Seeker::StartPath(Vector3 start, Vector3 end, OnPathDelegate callback) {
    auto p = std::make_shared<Path>();
    p->originalStartPoint = start;
    p->originalEndPoint = end;
    SeekerQueue::Get().queue.push_back({Ref<Seeker>(this), p, std::move(callback), Time::frameCount()});
    ++pending_;
    ++requests_;
    return p;
}

void Seeker::RegisterComponents() {
    ComponentFactory::Register<Seeker>();
    ComponentFactory::Register<RVOController>();
}

void Seeker::AnswerQueued() {
    auto& q = SeekerQueue::Get().queue;
    // Requests are queued in frame order, so looking at the front is enough: one made in frame 10
    // stays put during frame 10 and is answered in frame 11.
    const int now = Time::frameCount();
    // Requests made by the callbacks themselves wait for the next frame.
    while (!q.empty() && q.front().frame < now) {
        // Taken off the queue before the callback runs, because the callback may queue further
        // requests.
        SeekerQueue::Request r = std::move(q.front());
        q.pop_front();
        Seeker* s = r.seeker.get();
        if (!s) continue;
        SeekerQueue::Compute(*s, *r.path);
        // The counters change before the callback, which thus already sees its own request as
        // answered.
        --s->pending_;
        ++s->answered_;
        if (r.callback) Engine::Guarded([&] { r.callback(r.path); });
    }
}

}  // namespace engine
