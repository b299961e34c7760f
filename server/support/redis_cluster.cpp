/*
 * Runs a whole Redis Cluster out of local child processes. start() launches the nodes one by one,
 * has redis-cli join them through create(), then polls with wait_healthy() until the nodes agree
 * that the cluster works. The processes belong to nodes_, so dropping the cluster object also
 * stops whatever was started before a failure half-way. master_of() asks the running nodes afresh
 * on each call, because a fail-over moves the master role to another port.
 */
#include "redis_cluster.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "redis_connection.h"

namespace {

constexpr int MASTERS = 3;
constexpr auto HEALTHY_WAIT = std::chrono::seconds(30);
constexpr auto HEALTH_POLL = std::chrono::milliseconds(50);

// Copies by length, so text with zero bytes inside survives; a null reply or one without text
// gives "".
std::string reply_string(const redisReply* reply) {
    return reply && reply->str ? std::string(reply->str, reply->len) : std::string();
}

// One command on a node; the reply's text ("" when it did not answer).
std::string ask(int port, const RedisCommand& command) {
    std::string error;
    const auto connection = RedisConnection::connect("127.0.0.1", port, 1000, error);
    if (!connection) return {};
    const auto replies = connection->pipeline({command}, error);
    return replies.empty() ? std::string() : reply_string(replies[0].get());
}

// True only when the program ran and exited with 0: a failed exec exits with 127, and death by a
// signal fails WIFEXITED.
bool run_program(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // Its report of the joined cluster is noise in a test's output.
        if (!freopen("/dev/null", "w", stdout)) _exit(126);
        execvp(argv[0], argv.data());
        // Reached only when execvp fails; _exit skips the exit handlers and stdio buffers that the
        // child copied from the parent.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::unique_ptr<RedisCluster> RedisCluster::start(int replicas, std::string& error) {
    std::unique_ptr<RedisCluster> cluster(new RedisCluster());
    cluster->replicas_ = replicas;
    // nodes.conf is a relative name, so each node keeps its own copy in its private --dir.
    const std::vector<std::string> flags = {
        "--cluster-enabled",      "yes",
        "--cluster-config-file",  "nodes.conf",
        "--cluster-node-timeout", std::to_string(NODE_TIMEOUT_MS)};
    // With replicas = 1 this starts 3 * (1 + 1) = 6 processes, with 0 just the 3 masters.
    for (int i = 0; i < MASTERS * (1 + replicas); ++i) {
        std::unique_ptr<RedisProcess> node = RedisProcess::start(error, flags);
        if (!node) return nullptr;
        cluster->nodes_.push_back(std::move(node));
    }
    if (!cluster->create(replicas, error) || !cluster->wait_healthy(error)) return nullptr;
    return cluster;
}

bool RedisCluster::create(int replicas, std::string& error) const {
    std::vector<std::string> args = {"redis-cli", "--cluster", "create"};
    for (int port : ports()) args.push_back("127.0.0.1:" + std::to_string(port));
    // --cluster-yes accepts the proposed layout, which redis-cli would otherwise ask to confirm on
    // standard input.
    args.insert(args.end(), {"--cluster-replicas", std::to_string(replicas), "--cluster-yes"});
    if (!run_program(args)) {
        error = "redis-cli --cluster create failed (is redis-tools installed?)";
        return false;
    }
    return true;
}

std::vector<int> RedisCluster::ports() const {
    std::vector<int> out;
    for (const auto& node : nodes_) out.push_back(node->port());
    return out;
}

RedisProcess& RedisCluster::node(int port) {
    for (auto& node : nodes_) {
        if (node->port() == port) return *node;
    }
    // A port that belongs to no node yields the first node, not an error.
    return *nodes_.front();
}

int RedisCluster::master_of(size_t slot) const {
    for (int port : ports()) {
        std::string error;
        const auto connection = RedisConnection::connect("127.0.0.1", port, 1000, error);
        if (!connection) continue;
        const auto replies = connection->pipeline({{"CLUSTER", "SLOTS"}}, error);
        if (replies.empty() || replies[0]->type != REDIS_REPLY_ARRAY) continue;
        // A range holds its first slot, its last slot, then its nodes with the master first; a
        // node entry starts with address and port. In a range 5461 to 10922, slot 6000 matches and
        // element[2]->element[1] is the master's port.
        for (size_t i = 0; i < replies[0]->elements; ++i) {
            const redisReply* range = replies[0]->element[i];
            if (static_cast<size_t>(range->element[0]->integer) <= slot &&
                slot <= static_cast<size_t>(range->element[1]->integer)) {
                return static_cast<int>(range->element[2]->element[1]->integer);
            }
        }
    }
    return 0;
}

bool RedisCluster::wait_healthy(std::string& error) const {
    const auto deadline = std::chrono::steady_clock::now() + HEALTHY_WAIT;
    while (std::chrono::steady_clock::now() < deadline) {
        bool healthy = true;
        int masters = 0;
        for (int port : ports()) {
            // Each node has its own view of the cluster, so all are asked; one that does not
            // answer gives "" and fails the search.
            const std::string info = ask(port, {"CLUSTER", "INFO"});
            if (info.find("cluster_state:ok") == std::string::npos ||
                info.find("cluster_slots_ok:16384") == std::string::npos) {
                healthy = false;
                break;
            }
            const std::string replication = ask(port, {"INFO", "replication"});
            if (replication.find("role:master") != std::string::npos) {
                ++masters;
                if (replicas_ > 0 &&
                    replication.find("connected_slaves:" + std::to_string(replicas_)) ==
                        std::string::npos) {
                    healthy = false;
                }
            } else if (replication.find("master_link_status:up") == std::string::npos) {
                healthy = false;
            }
        }
        if (healthy && masters == MASTERS) return true;
        std::this_thread::sleep_for(HEALTH_POLL);
    }
    error = "the Redis Cluster did not become healthy within 30 s";
    return false;
}
