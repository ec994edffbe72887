#include "AutoOpenDatabase.h"

void AutoOpenDatabase::acquire()
{
    ++useCount_;
    if (!database_ && opener_)
        database_ = opener_();
}

void AutoOpenDatabase::release()
{
    --useCount_;
    if (useCount_ <= 0 && database_) {
        database_->Close();
        delete database_;
        database_ = nullptr;
    }
}

AutoOpenDatabase::AutoIncrement::AutoIncrement(AutoOpenDatabase* holder) : holder_(holder)
{
    if (holder_)
        holder_->acquire();
}

AutoOpenDatabase::AutoIncrement::~AutoIncrement() { release(); }

AutoOpenDatabase::AutoIncrement::AutoIncrement(AutoIncrement&& other) noexcept
    : holder_(std::exchange(other.holder_, nullptr))
{
}

AutoOpenDatabase::AutoIncrement& AutoOpenDatabase::AutoIncrement::operator=(AutoIncrement&& other) noexcept
{
    if (this != &other) {
        release();
        holder_ = std::exchange(other.holder_, nullptr);
    }
    return *this;
}

void AutoOpenDatabase::AutoIncrement::release()
{
    if (holder_)
        holder_->release();
    holder_ = nullptr;
}
