#include "db/ReadAhead.h"

#include <utility>

namespace db {

using namespace Firebird;

namespace {

// Rows handed over at a time, and blocks in flight: enough for the fetching to stay a few hundred rows
// ahead, few enough that a wide row (a 2,000-character history) keeps it to a megabyte or so.
constexpr size_t kRowsPerBlock = 64;
constexpr int kBlocks = 4;

}

ReadAhead::ReadAhead(const fb::Client &client, IResultSet *cursor, size_t messageLength)
    : m_client(client)
    , m_cursor(cursor)
    , m_length(messageLength)
{
    for (int i = 0; i < kBlocks; ++i) {
        auto block = std::make_unique<Block>();
        block->bytes.resize(kRowsPerBlock * m_length);
        m_empty.push_back(std::move(block));
    }
    m_thread = std::thread([this] { run(); });
}

ReadAhead::~ReadAhead()
{
    {
        const std::lock_guard lock(m_lock);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

const unsigned char *ReadAhead::next()
{
    if (m_current && m_position < m_current->rows)
        return m_current->bytes.data() + m_position++ * m_length;
    std::unique_lock lock(m_lock);
    if (m_current) {
        m_empty.push_back(std::move(m_current));
        m_changed.notify_all();
    }
    for (;;) {
        m_changed.wait(lock, [this] { return !m_full.empty() || m_ended; });
        if (m_full.empty())
            break;
        m_current = std::move(m_full.front());
        m_full.pop_front();
        if (m_current->rows > 0) {
            m_position = 1;
            return m_current->bytes.data();
        }
        m_empty.push_back(std::move(m_current));
    }
    if (m_error)
        std::rethrow_exception(std::exchange(m_error, nullptr));
    return nullptr;
}

void ReadAhead::run()
{
    // A status of our own: the connection's belongs to the thread that works on the rows.
    fb::Disposed<IStatus> raw(m_client.master->getStatus());
    ThrowStatusWrapper status(raw.get());
    for (;;) {
        std::unique_ptr<Block> block;
        {
            std::unique_lock lock(m_lock);
            m_changed.wait(lock, [this] { return m_stop || !m_empty.empty(); });
            if (m_stop) {
                m_ended = true;
                return;
            }
            block = std::move(m_empty.front());
            m_empty.pop_front();
        }
        std::exception_ptr error;
        const bool more = fill(*block, status, error);
        {
            const std::lock_guard lock(m_lock);
            m_full.push_back(std::move(block));
            m_ended = !more;
            m_error = error;
        }
        m_changed.notify_all();
        if (!more)
            return;
    }
}

bool ReadAhead::fill(Block &block, ThrowStatusWrapper &status, std::exception_ptr &error)
{
    // The rows fetched before a failure are kept: the caller gets them before the error, as it would have
    // fetching row by row.
    block.rows = 0;
    try {
        while (block.rows < kRowsPerBlock) {
            unsigned char *message = block.bytes.data() + block.rows * m_length;
            const int r = fb::call(m_client, [&] { return m_cursor->fetchNext(&status, message); });
            if (r != IStatus::RESULT_OK)
                return false;
            ++block.rows;
        }
        return true;
    } catch (...) {
        error = std::current_exception();
        return false;
    }
}

}
