#pragma once
// The exceptions of the synchronizer client, the database layer and the
// keychain code. Thrown by value, caught by reference; copies keep the text.

#include <stdexcept>
#include <string>

namespace vidadi {

/// A general failure: a folder not made, a database not reached, a
/// credential not stored.
class PRException : public std::runtime_error {
 public:
  explicit PRException(const std::string& text) : std::runtime_error(text) {}
  const char* Text() const { return what(); }
};

/// A failure of a message channel.
class CMessageException : public PRException {
 public:
  using PRException::PRException;
};

/// Nobody listens on a channel's socket.
class CMessageNoChannelException : public CMessageException {
 public:
  CMessageNoChannelException() : CMessageException("CMessageNoChannelException") {}
  using CMessageException::CMessageException;
};

/// A channel was interrupted or closed. (The class name keeps its old
/// spelling; its text is spelled right.)
class CInterruptedExeception : public CMessageException {
 public:
  CInterruptedExeception() : CMessageException("CInterruptedException") {}
  using CMessageException::CMessageException;
};

/// A database file missing, or its schema not valid.
class NoSuchDatabaseException : public PRException {
 public:
  using PRException::PRException;
};

}  // namespace vidadi
