#include "report/Report.h"

namespace report {

namespace {

std::function<Record()> &provider()
{
    static std::function<Record()> p;
    return p;
}

}

void setHeaderRecordProvider(std::function<Record()> p)
{
    provider() = std::move(p);
}

Record currentHeaderRecord()
{
    return provider() ? provider()() : Record();
}

}
