#pragma once

#include "db/FbClient.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Internal: a cursor's next rows fetched by a thread of its own, so that the engine finds them while the
// caller works on the rows before. The rows arrive as the output messages the cursor gives, in its order.
namespace db {

class ReadAhead {
public:
    // Takes over fetching from cursor, which must outlive this object; rows are messageLength bytes each.
    ReadAhead(const fb::Client &client, Firebird::IResultSet *cursor, size_t messageLength);
    // Stops the fetching and waits for it: the cursor is then the caller's again.
    ~ReadAhead();
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;

    // The next row's message, valid until the next call; nullptr after the last row. Throws the error the
    // fetching met, once the rows before it have been given.
    const unsigned char *next();

private:
    struct Block {
        std::vector<unsigned char> bytes;
        size_t rows = 0;
    };

    void run();
    // False at the end of the rows, or when the fetching failed (error then holds why).
    bool fill(Block &block, Firebird::ThrowStatusWrapper &status, std::exception_ptr &error);

    const fb::Client &m_client;
    Firebird::IResultSet *m_cursor;
    const size_t m_length;

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<Block>> m_full;    // fetched, in order
    std::deque<std::unique_ptr<Block>> m_empty;   // to fetch into
    bool m_ended = false;                         // the fetching has stopped: end of rows, error or stop
    bool m_stop = false;
    std::exception_ptr m_error;

    std::unique_ptr<Block> m_current;   // the caller's
    size_t m_position = 0;

    std::thread m_thread;   // last: starts once everything above is ready
};

}
