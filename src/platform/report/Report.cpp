/*
 * Keeps one installed header-record provider in a function-local static; reading with none
 * installed gives an empty Record.
 */
#include "report/Report.h"

namespace report {

namespace {

std::function<dataset::Record()> &provider()
{
    static std::function<dataset::Record()> p;
    return p;
}

}

void setHeaderRecordProvider(std::function<dataset::Record()> p)
{
    provider() = std::move(p);
}

dataset::Record currentHeaderRecord()
{
    return provider() ? provider()() : dataset::Record();
}

}
