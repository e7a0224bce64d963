#pragma once
// The methods of the SOAP, Net and Net.SOAP script objects.

#include "qshft_table.h"

namespace vidadi::soap {

bool RequestMethod(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result,
                   void* clientData);
bool ResponseMethod(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result,
                    void* clientData);
bool ConnectMethod(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result,
                   void* clientData);

/// Keys of a reply's members without the namespace in front.
bool StripNamespaceMethod(QSHFTContext engine, QSHFTObject self, QSHFTObject args,
                          QSHFTValue result, void* clientData);

bool StringFromStreamMethod(QSHFTContext engine, QSHFTObject self, QSHFTObject args,
                            QSHFTValue result, void* clientData);
bool StreamFromStringMethod(QSHFTContext engine, QSHFTObject self, QSHFTObject args,
                            QSHFTValue result, void* clientData);
bool StringEncodeMethod(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result,
                        void* clientData);
/// clientData tells which: the address of one of the names below.
bool StreamFilterMethod(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result,
                        void* clientData);
extern const char kStreamEncodeName[];
extern const char kStreamDecodeName[];
extern const char kStreamDigestName[];

bool GetWireDump(QSHFTContext engine, QSHFTObject self, QSHFTValue result, void* clientData);
bool SetWireDump(QSHFTContext engine, QSHFTObject self, QSHFTValue value, void* clientData);

}  // namespace vidadi::soap
