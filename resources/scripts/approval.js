// The approval library: an approval goes by mail from approver to approver.
// The initiator starts it (ANStartApproval); each approver stamps the
// document and, on the Approval toolbar, approves it on to the next
// approver ("ANContinueApproval"), gives the final approval
// ("ANEndApproval") or rejects it ("ANRejectApproval"); the last two send
// the document back to the initiator, whose program reports the outcome
// when that copy opens. An approver can also send the document back
// without deciding ("ANSendApprovalToAuthor").
//
// Each approver's decision is the state, in the model "ApprovalStatus", of
// a status marker of that approver's: a hidden note on the first page.
//
// The toolbar calls the document's functions with the document as their
// argument; ANStartApproval takes the document or any other value (then
// the event's document counts) and, for scripts, options {to, subject,
// message, ui}.
var HostDocMethods = typeof HostDocMethods === "object" ? HostDocMethods : {};

(function (global) {
  "use strict";

  var MODEL = "ApprovalStatus";
  var MARKER = "CollabStatusRoot";
  var TITLE = "Approval";

  function text(value) { return value === undefined || value === null ? "" : String(value); }

  function ask(title, message, okLabel, cancelLabel) {
    var answer = app.ANFancyAlertImpl(title, [], message, [], undefined, okLabel || "OK",
                                      cancelLabel, undefined);
    return answer === "ok";
  }

  function tell(title, message) { ask(title, message, "OK", undefined); }

  // Why a Collab call failed, in the user's words: its message without the
  // name of the call in front.
  function reason(e) {
    return text(e && e.message !== undefined ? e.message : e).replace(/^[A-Za-z]+: /, "");
  }

  // A Doc object (the global object has a Collab too, but no pages).
  function isDoc(value) {
    return !!value && typeof value === "object" && typeof value.Collab === "object" &&
           typeof value.pageCount === "number";
  }

  function docOf(value) {
    if (isDoc(value)) return value;
    try {
      if (typeof event === "object" && event && isDoc(event.target)) return event.target;
    } catch (e) { /* no event: no document */ }
    return undefined;
  }

  function name(doc) {
    var file = doc && doc.Collab && doc.Collab.fileName;
    return file ? String(file) : "this document";
  }

  function addresses(list) {
    return text(list).split(/[;,]/).map(function (a) { return a.trim(); })
                     .filter(function (a) { return a.length > 0; });
  }

  // The approver's decision: a new status marker of the approver's, in
  // the decided state. The initiator's program counts every marker.
  function decide(doc, state) {
    var marker = doc.addAnnot({ type: "Text", page: 0, rect: [0, 0, 0, 0], hidden: true,
                                state: MARKER, stateModel: MODEL,
                                contents: "Approval status" });
    marker.transitionToState(MODEL, state);
    // The marker belongs to whoever set its state: the decision is read
    // back as that approver's.
    var set = marker.getStateInModel(MODEL);
    if (set && set.length > 0 && set[0].author) marker.author = set[0].author;
  }

  // Mails the document back to the initiator; true when it went.
  function sendBack(doc, subject, message) {
    try {
      return Collab.routeApproval(doc, "initiator", subject, message, true) !== "";
    } catch (e) {
      tell(TITLE, "The document was not sent back to the one who asked for the approval: " +
                  reason(e));
      return false;
    }
  }

  // ---- the initiator ----

  function startApproval(value, options) {
    var doc = docOf(value);
    if (!doc || typeof Collab !== "object") return false;
    options = options || {};
    if (Collab.isApprovalWorkflow(doc)) {
      tell(TITLE, "This document is in an approval already.");
      return false;
    }
    var subject = text(options.subject) || "Please approve " + name(doc);
    var message = text(options.message) ||
        "Please approve the attached document. Open it, place an approval stamp and " +
        "choose Approve (or Reject) on the Approval toolbar.";
    var to = text(options.to);
    var shown = false;  // the dialog showed the user the mail
    if (!to && options.ui !== false) {
      var info = Collab.collectEmailInfo({ title: "Send for Approval", to: "",
                                           subj: subject, msg: message,
                                           inst1: "Type the approvers' addresses in the order " +
                                                  "they approve, separated by semicolons." });
      if (!info) return false;
      shown = true;
      to = text(info.to);
      subject = text(info.subj) || subject;
      message = text(info.msg) || message;
    }
    if (addresses(to).length === 0) {
      tell(TITLE, "No approver was named, so no approval was started.");
      return false;
    }
    Collab.registerApproval({ doc: doc, initiator: text(options.initiator), bInitiating: true,
                              invitees: addresses(to).join("; "), ui: false });
    var sentTo;
    try {
      sentTo = Collab.routeApproval(doc, "next", subject, message, options.ui !== false && !shown);
    } catch (e) {
      Collab.unregisterApproval(doc);
      tell(TITLE, "The approval was not started and the document was not sent: " +
                  reason(e));
      return false;
    }
    if (!sentTo) {
      Collab.unregisterApproval(doc);
      return false;
    }
    return true;
  }

  // ---- the approvers ----

  function continueApproval(doc) {
    doc = docOf(doc);
    if (!doc) return false;
    var next = Collab.getNextApprover(doc);
    if (!next) {
      tell(TITLE, "No approver comes after you. To approve the document, choose Final " +
                  "Approval.");
      return false;
    }
    if (!ask(TITLE, "Approve " + name(doc) + " and send it on to " + next + "?", "Approve",
             "Cancel"))
      return false;
    decide(doc, "Approve");
    try {
      return Collab.routeApproval(doc, "next", "Please approve " + name(doc),
                                  "The document was approved so far. Please approve it in " +
                                  "your turn.", true) !== "";
    } catch (e) {
      tell(TITLE, "The document was not sent on: " + reason(e));
      return false;
    }
  }

  function endApproval(doc) {
    doc = docOf(doc);
    if (!doc) return false;
    if (!ask("Final Approval",
             "Give the final approval to " + name(doc) + "? The approval ends, every comment " +
             "in the document can no longer be changed, and the document goes back to the " +
             "one who asked for the approval.", "Approve", "Cancel"))
      return false;
    decide(doc, "Approve");
    return sendBack(doc, "Approved: " + name(doc), "The document has its final approval.");
  }

  function rejectApproval(doc) {
    doc = docOf(doc);
    if (!doc) return false;
    if (!ask("Reject", "Reject " + name(doc) + "? The approval ends here, and the document " +
                       "goes back to the one who asked for the approval.", "Reject", "Cancel"))
      return false;
    decide(doc, "Reject");
    return sendBack(doc, "Rejected: " + name(doc), "The document was rejected.");
  }

  // Sends the document back without deciding (a question, a comment).
  function sendApprovalToAuthor(doc) {
    doc = docOf(doc);
    if (!doc) return false;
    return sendBack(doc, "About the approval of " + name(doc),
                    "Comments on the document you asked me to approve.");
  }

  global.ANStartApproval = startApproval;
  HostDocMethods.ANStartApproval = function (value, options) {
    return startApproval(isDoc(value) ? value : this, options);
  };
  HostDocMethods.ANContinueApproval = function (doc) { return continueApproval(doc || this); };
  HostDocMethods.ANEndApproval = function (doc) { return endApproval(doc || this); };
  HostDocMethods.ANRejectApproval = function (doc) { return rejectApproval(doc || this); };
  HostDocMethods.ANSendApprovalToAuthor = function (doc) {
    return sendApprovalToAuthor(doc || this);
  };
})(this);
