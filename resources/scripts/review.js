// The review library: what the plug-in's review code calls by name, and the
// comment-store kinds the Reviewing preferences list.
//
// The plug-in calls its functions through the frozen global
// HostReviewLibrary, which no later script can replace; the same functions
// are also put on every Doc object (through HostDocMethods), where a
// document's own scripts may call them.
var HostDocMethods = typeof HostDocMethods === "object" ? HostDocMethods : {};

(function (global) {
  "use strict";

  var TITLE = "Review";

  function text(value) { return value === undefined || value === null ? "" : String(value); }

  // A question or a note in the host's rich alert. Answers true for the
  // first button. In a run without a window the alert is declined unless
  // the run accepts alerts.
  function ask(title, message, entries, okLabel, cancelLabel) {
    var answer = app.ANFancyAlertImpl(title, entries || [], message, [], undefined,
                                      okLabel || "OK", cancelLabel, undefined);
    return answer === "ok";
  }

  function tell(title, message, entries) { ask(title, message, entries, "OK", undefined); }

  function collabAvailable() {
    return typeof Collab === "object" && Collab !== null &&
           typeof Collab.registerReview === "function";
  }

  // The expression an invitation runs on the reviewer's side to test that
  // the program there can take part in a review. It reads only what every
  // program that can take part defines.
  var CHECK_EXPRESSION =
      "(typeof Collab == \"object\" && typeof Collab.registerReview == \"function\" && " +
      "typeof Collab.createVidadItore == \"function\")";

  // ---- shared reviews ----

  // Asked before a document joins a shared review: the user sees where the
  // review's comments are kept and decides. A false answer stops the
  // binding.
  function sharedReviewSecurityDialog(reviewID, source, doc) {
    var place = text(source);
    try { place = decodeURIComponent(place); } catch (e) { /* shown as it came */ }
    return ask("Shared Review",
               "This document asks to join a shared review whose comments are kept at " +
               place + ". Join the review and let this document exchange comments with " +
               "that place?",
               [{ header: "Review", text: text(reviewID) }], "Join", "Cancel");
  }

  // Called by the Reviewing preferences to set up where comments are kept
  // without the user typing it: the first registered kind that needs no
  // settings becomes the default.
  function autoConfigCommentRepository() {
    if (!collabAvailable()) return false;
    var kinds = ["FSFDF", "DAVFDF", "WD"];
    for (var i = 0; i < kinds.length; ++i) {
      if (Collab.getStoreNoSettings(kinds[i])) {
        Collab.defaultStore = kinds[i];
        return true;
      }
    }
    tell(TITLE, "No place for review comments could be set up by itself. " +
                "Shared reviews need a network folder or a web server, which this program " +
                "cannot reach yet.");
    return false;
  }

  // ---- e-mail reviews ----

  // The default invitation: asks for the reviewers' addresses and records
  // the review for the initiator. The invitation itself leaves by mail,
  // which this program cannot send yet; the user is told so and nothing is
  // reported as sent.
  function defaultInvite(doc, hasRecord, url) {
    if (!collabAvailable()) return false;
    var name = text(url).replace(/^.*\//, "");
    var info = Collab.collectEmailInfo({
      title: "Send by E-mail for Review",
      inst1: "Enter the addresses of the people who should review this document.",
      subj: "Please review " + name,
      msg: "Please open the attached document, add your comments, and send them back.",
      msgLabel: "Message:",
      attach: name.replace(/\.pdf$/i, "") + ".fdf"
    });
    if (!info) return 0;
    if (!hasRecord) Collab.registerReview(doc, undefined, undefined, info.to, info.cc, info.bcc);
    tell("Send by E-mail for Review",
         "The review was recorded, but this program cannot send mail yet: the invitation " +
         "was not sent.", [{ header: "To", text: info.to }]);
    return 0;
  }

  // Sends the reviewer's comments back to the review's initiator.
  function sendCommentsToAuthor(doc) {
    if (!collabAvailable() || !doc) return false;
    var initiator = doc.Collab ? text(doc.Collab.initiatorEmail) : "";
    var info = Collab.collectEmailInfo({
      title: "Send Comments",
      to: initiator,
      subj: "Comments on " + text(doc.documentFileName || "the document"),
      msg: "My comments are attached.",
      msgLabel: "Message:"
    });
    if (!info) return false;
    tell("Send Comments", "This program cannot send mail yet: your comments were not sent. " +
                          "You can export them with Comments > Export and send the file yourself.",
         [{ header: "To", text: info.to }]);
    return false;
  }

  // A message with a tip underneath, the way review messages explain
  // themselves; `title` may be left out.
  function alertWithHelp(message, tip, title) {
    var entries = tip ? [{ header: "Tip", text: text(tip) }] : [];
    tell(title ? text(title) : TITLE, text(message), entries);
  }

  // ---- the comment-store kinds of the Reviewing preferences ----

  // Folders on a network share, WebDAV servers and web servers keep the
  // comments of shared reviews. Each kind is listed so that a review that
  // names it finds it; making one answers, clearly, that it is not there.
  function unavailableStore(kind, where) {
    return {
      create: function (doc, user, settings) {
        tell("Shared Review",
             "Comments cannot be kept on " + where + " yet: this program cannot reach " +
             "network folders. Choose another way to review this document, such as " +
             "e-mail.", [{ header: "Comment store", text: kind }]);
        return undefined;
      }
    };
  }

  // A folder (a path, or a file URL of one) keeps every reviewer's comments
  // as one FDF file; the kind's settings name the folder.
  var folderStore = {
    create: function (doc, user, settings) {
      var folder = text(settings);
      if (/^file:\/\//i.test(folder))
        folder = decodeURIComponent(folder.replace(/^file:\/\/[^\/]*/i, ""));
      if (!folder) {
        tell("Shared Review", "No folder is set for review comments. Choose one in the " +
                              "Reviewing preferences.", [{ header: "Comment store", text: "FSFDF" }]);
        return undefined;
      }
      return new FSVidadItore(doc, text(user), folder);
    }
  };

  function registerStoreKinds() {
    if (!collabAvailable() || typeof Collab.addVidadItore !== "function") return;
    var kinds = [["DAVFDF", "WebDAV server", "a WebDAV server"],
                 ["WD", "Web server", "a web server"]];
    if (typeof FSVidadItore !== "undefined") {
      Collab.addVidadItore("FSFDF", "Network folder", folderStore);
    } else {
      kinds.unshift(["FSFDF", "Network folder", "a network folder"]);
    }
    for (var i = 0; i < kinds.length; ++i)
      Collab.addVidadItore(kinds[i][0], kinds[i][1], unavailableStore(kinds[i][0], kinds[i][2]));
    Collab.setStoreFSBased("FSFDF", true);
    Collab.setStoreFSBased("DAVFDF", false);
    Collab.setStoreFSBased("WD", false);
  }

  var library = {
    CBSharedReviewSecurityDialog: sharedReviewSecurityDialog,
    CBAutoConfigCommentRepository: autoConfigCommentRepository,
    ANDefaultInvite: defaultInvite,
    ANSendCommentsToAuthor: sendCommentsToAuthor,
    ANAlertWithHelp: alertWithHelp,
    CBCanDoWorkflowCheckExpr: CHECK_EXPRESSION
  };
  Object.freeze(library);
  if (!global.HostReviewLibrary) {
    Object.defineProperty(global, "HostReviewLibrary",
                          { value: library, writable: false, configurable: false, enumerable: false });
  }

  global.CBAutoConfigCommentRepository = autoConfigCommentRepository;
  global.ANSendCommentsToAuthor = sendCommentsToAuthor;
  global.ANAlertWithHelp = alertWithHelp;

  // Doc methods take the document as `this` when a document calls them.
  HostDocMethods.CBSharedReviewSecurityDialog = sharedReviewSecurityDialog;
  HostDocMethods.ANDefaultInvite = function (doc, hasRecord, url) {
    return defaultInvite(doc || this, hasRecord, url);
  };
  HostDocMethods.ANSendCommentsToAuthor = function (doc) { return sendCommentsToAuthor(doc || this); };
  HostDocMethods.CBCanDoWorkflowCheckExpr = CHECK_EXPRESSION;

  registerStoreKinds();
})(this);
