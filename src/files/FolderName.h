#pragma once
// Names that become paths into the user's disk. The Name of an ontology or a termbase
// becomes part of the names of its folders ("<Name>-publish", "<Name>-back") beside the
// file; a file name a row stores (an attached file, a context file, a file to remove)
// names a file inside one of those folders. Either may come from a file made elsewhere, so
// neither becomes a path but through the functions here, which keep it inside its folder.

#include <QString>

// False for the empty name, a name of dots only, and a name holding a path separator,
// a character that file names on common systems refuse (: * ? " < > |) or a control
// character.
bool IsValidFolderName(const QString &name);

// The folder "<folder><name><suffix>" beside a file ("-publish", "-back"): always a
// direct child of folder. A Name that IsValidFolderName refuses ("../Evil", "a/b", "..",
// an absolute path) gives a db::DbError (75) that says so instead.
QString FolderBesideFile(const QString &folder, const QString &name, const QString &suffix);

// Whether a name is one entry of its folder on every common file system: not empty, not
// "." or "..", at most 255 bytes in UTF-8, and holding no path separator (/ \), no colon
// (a drive, a stream) and no control character.
bool IsPlainFileName(const QString &name);

// The file a stored name names in the folder. A name that is not plain (an absolute path,
// "../x", "a/b", empty, ".", "..", longer than a file name can be) gives a db::DbError (75)
// that says no file is used for it.
QString FileInFolder(const QString &folder, const QString &name);
