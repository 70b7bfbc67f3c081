// Walking a tree of 10,000 nodes (four levels below the root): with every transform clean, with
// the root moved (every model-view matrix recomputed), and with every node moved (every
// node-to-parent transform rebuilt as well).

#include "bench/NodeTree.h"

#include "engine/foundation/AutoreleasePool.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Mat4.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

using engine::Node;

void collect(Node* node, std::vector<Node*>* nodes) {
    nodes->push_back(node);
    for (Node* child : node->getChildren()) {
        collect(child, nodes);
    }
}

/// Builds the tree and walks it once so that every flag is consumed; then, per iteration, applies
/// `change` untimed and times one walk from the root.
void runVisitBenchmark(benchmark::State& state,
                       const std::function<void(Node* root, const std::vector<Node*>& nodes)>& change) {
    engine::Director* director = engine::Director::getInstance();
    Node* root = benchtree::buildTree();
    root->retain();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    std::vector<Node*> nodes;
    collect(root, &nodes);
    engine::Renderer* renderer = director->getRenderer();
    root->visit(renderer, engine::Mat4::IDENTITY, 0);

    for (auto _ : state) {
        state.PauseTiming();
        change(root, nodes);
        state.ResumeTiming();
        root->visit(renderer, engine::Mat4::IDENTITY, 0);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(nodes.size()));
    root->release();
}

void BM_VisitClean(benchmark::State& state) {
    runVisitBenchmark(state, [](Node*, const std::vector<Node*>&) {});
}

void BM_VisitRootMoved(benchmark::State& state) {
    bool flip = false;
    runVisitBenchmark(state, [&flip](Node* root, const std::vector<Node*>&) {
        flip = !flip;
        root->setPositionX(flip ? 1.0f : 0.0f);
    });
}

void BM_VisitEveryNodeMoved(benchmark::State& state) {
    bool flip = false;
    runVisitBenchmark(state, [&flip](Node*, const std::vector<Node*>& nodes) {
        flip = !flip;
        for (Node* node : nodes) {
            node->setPositionZ(flip ? 1.0f : 0.0f);
        }
    });
}

} // namespace

BENCHMARK(BM_VisitClean)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_VisitRootMoved)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_VisitEveryNodeMoved)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
