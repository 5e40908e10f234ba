#pragma once

#include "dataset/Field.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The XML data-packet files of client datasets: the court's code tables and the export's error log.
//
//   <DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname="CODIGO" fieldtype="string" WIDTH="8"/>...
//   </FIELDS><PARAMS/></METADATA><ROWDATA><ROW CODIGO="10000010" DESCRICAO="..."/>...</ROWDATA></DATAPACKET>
//
// One attribute per field in each ROW; a missing attribute is a null value.
namespace dataset {

struct DataPacket {
    std::vector<Field> fields;
    std::vector<std::vector<db::Value>> rows;   // one value per field, in field order
};

// Reads a packet file. UTF-8 (declared, with a byte-order mark, or undeclared and valid) and
// Windows-1252 files are accepted; a change log saved in the file (RowState) is applied, so the
// rows come out as the saved dataset showed them. Raises Error naming the file when it is missing,
// unreadable or not a data packet.
DataPacket readDataPacket(const QString &path);
DataPacket parseDataPacket(const QByteArray &bytes);   // same, from bytes; the error does not name a file

// Writes UTF-8 with its encoding declared. The file is written beside its final name and renamed, so a failed write
// leaves the old file.
QByteArray formatDataPacket(const DataPacket &packet);
void writeDataPacket(const QString &path, const DataPacket &packet);

}
