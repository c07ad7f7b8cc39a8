// gSOAP interface of the machine's address-book service: one SOAP 1.2 operation,
// AioCmdBin, that takes one binary block as an MTOM attachment and answers with one.
// soapcpp2 generates the client proxy of the library and the service of the machine
// simulator from this file at build time. Not C++: it is read by soapcpp2 only.

#import "xop.h"
#import "xmime4.h"

//gsoap ns2 service name: AioCmdBin
//gsoap ns2 service namespace: uri:uuid:3DC5A59A-5405-4637-B177-FA2F6FD14EE0
//gsoap ns2 service method-style: AioCmdBin document
//gsoap ns2 service method-encoding: AioCmdBin literal
//gsoap ns2 service method-action: AioCmdBin ""

//gsoap ns1 schema namespace: urn:uuid:7BA95E16-D50C-4b41-96AB-923C11E4ED0E
//gsoap ns1 schema elementForm: qualified
//gsoap ns1 schema attributeForm: unqualified

// The binary block: an xop:Include that names the MIME part, and its content type.
class ns1__DataType {
 public:
  _xop__Include xop__Include;
  @char* xmime4__contentType;
  struct soap* soap;
};

// Request element ns1:AioCmdBin.
class _ns1__AioCmdBin {
 public:
  ns1__DataType* Data;
  struct soap* soap;
};

// Response element ns1:AioCmdBinResponse.
class _ns1__AioCmdBinResponse {
 public:
  ns1__DataType* Data;
  struct soap* soap;
};

// The double underscore keeps the ns2 wrapper element off the wire: the body holds the
// request element itself.
int __ns2__AioCmdBin(_ns1__AioCmdBin* ns1__AioCmdBin, _ns1__AioCmdBinResponse* ns1__AioCmdBinResponse);
