#pragma once
// The ontology's properties and options live in one MetaData row: the one with the
// lowest MetaData_ID. Reading and writing use that same row, so a file that somehow
// holds several rows still shows what was last saved.

struct OntologyInfoRecord;

// Reads the row into info. An option that is Null, of another type or outside its field
// (a Byte of 300, a DefLang of "english") reads as its value in a new ontology; a date
// that is none reads as no date; a text the user wrote reads cut to its field (Null as
// ""). So what is read can always be written back. Without a row info is left as it was
// and the result is false.
bool ReadOntologyMetaData(OntologyInfoRecord &info);
// Writes info into the row, or adds the row when the table has none.
void WriteOntologyMetaData(const OntologyInfoRecord &info);
