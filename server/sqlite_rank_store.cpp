/*
 * Splits the work between one writer connection, driven by a background thread, and a pool of
 * reader connections for queries. report_best() queues a pointer to a report on its own stack and
 * blocks until write_loop() has taken it and write_batch() has set its result. The queue and the
 * stop flag share one mutex; the reader pool has another.
 */
#include "sqlite_rank_store.h"

std::unique_ptr<SqliteRankStore> SqliteRankStore::open(const std::string& path,
                                                       std::string& error) {
    std::unique_ptr<SqliteRankStore> store(new SqliteRankStore(path));
    // Opened before any reader, because only this call creates the tables that a reader's
    // statements need.
    store->writer_ = SqliteConnection::open(path, true, error);
    if (!store->writer_) return nullptr;
    store->write_thread_ = std::thread([s = store.get()] { s->write_loop(); });
    return store;
}

SqliteRankStore::~SqliteRankStore() {
    {
        std::lock_guard lock(queue_mutex_);
        // Set under the mutex, so it cannot fall between the writer's check and its sleep and be
        // missed. The writer then empties the queue before it returns.
        stopping_ = true;
    }
    queue_ready_.notify_one();
    if (write_thread_.joinable()) write_thread_.join();
}

StoreResult<int64_t> SqliteRankStore::report_best(const std::string& board,
                                                  const BestReport& report) {
    PendingReport pending{board, report, {}};
    std::future<StoreResult<int64_t>> done = pending.done.get_future();
    {
        std::lock_guard lock(queue_mutex_);
        // Checked under the same lock as the push: after stopping, the writer may have left, and a
        // report queued then would block its caller forever.
        if (stopping_) return {std::nullopt, "the store is closing"};
        queue_.push_back(&pending);
    }
    queue_ready_.notify_one();
    return done.get();
}

void SqliteRankStore::write_loop() {
    std::vector<PendingReport*> batch;
    for (;;) {
        {
            std::unique_lock lock(queue_mutex_);
            queue_ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and nothing left to write
            // With 700 waiting, 512 go now and the other 188 lead the next pass. The lock is
            // released before the write, so callers can queue more while it commits.
            const size_t take = std::min(queue_.size(), MAX_BATCH);
            batch.assign(queue_.begin(), queue_.begin() + static_cast<long>(take));
            queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(take));
        }
        write_batch(batch);
    }
}

// One transaction for the batch; a report is answered only after its commit.
void SqliteRankStore::write_batch(std::vector<PendingReport*>& batch) {
    std::vector<StoreResult<int64_t>> results;
    results.reserve(batch.size());
    // Takes the write lock at once, so a busy file shows here, before a report is written.
    if (!writer_->exec("BEGIN IMMEDIATE")) {
        const std::string error = "cannot start a write: " + writer_->last_error();
        for (PendingReport* pending : batch) pending->done.set_value({std::nullopt, error});
        return;
    }
    for (PendingReport* pending : batch) {
        results.push_back(writer_->upsert(pending->board, pending->report));
    }
    if (!writer_->exec("COMMIT")) {
        const std::string error = "cannot commit the reports: " + writer_->last_error();
        writer_->exec("ROLLBACK");
        for (StoreResult<int64_t>& result : results) result = {std::nullopt, error};
    }
    for (size_t i = 0; i < batch.size(); ++i) {
        // The kept top list learns of a committed best before the report is answered.
        if (results[i].ok()) {
            top_lists_.reported(batch[i]->board, batch[i]->report.gsn, *results[i].value);
        }
        // Last use of batch[i]: once answered, the caller may return, and its PendingReport is
        // gone.
        batch[i]->done.set_value(std::move(results[i]));
    }
}

std::unique_ptr<SqliteConnection> SqliteRankStore::acquire_reader(std::string& error) {
    {
        std::lock_guard lock(readers_mutex_);
        if (!readers_.empty()) {
            std::unique_ptr<SqliteConnection> reader = std::move(readers_.back());
            readers_.pop_back();
            return reader;
        }
    }
    // Opened outside the lock, so other threads can take or return readers meanwhile. The pool
    // grows with the number of reads running at once and does not shrink.
    return SqliteConnection::open(path_, false, error);
}

void SqliteRankStore::release_reader(std::unique_ptr<SqliteConnection> reader) {
    std::lock_guard lock(readers_mutex_);
    readers_.push_back(std::move(reader));
}

StoreResult<RankList> SqliteRankStore::rank_list(const std::string& board, const std::string& gsn,
                                                 int count) {
    return top_lists_.list(board, count, [&](int entries) -> StoreResult<RankList> {
        std::string error;
        std::unique_ptr<SqliteConnection> reader = acquire_reader(error);
        if (!reader) return {std::nullopt, error};
        StoreResult<RankList> list = reader->rank_list(board, gsn, entries);
        release_reader(std::move(reader));
        return list;
    });
}

StoreResult<std::optional<MemberRecord>> SqliteRankStore::find_member(const std::string& board,
                                                                      const std::string& gsn) {
    std::string error;
    std::unique_ptr<SqliteConnection> reader = acquire_reader(error);
    if (!reader) return {std::nullopt, error};
    StoreResult<std::optional<MemberRecord>> found = reader->find(board, gsn);
    release_reader(std::move(reader));
    return found;
}
