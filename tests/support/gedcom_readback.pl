#!/usr/bin/perl
# Reads a GEDCOM 5.5.1 file with Gedcom.pm (Debian's libgedcom-perl) and prints what it read, one
# line per item: "RECORD<TAB>PATH<TAB>VALUE". RECORD is the record's xref (HEAD for the header),
# PATH the tags from the record down joined by "." (the record's own line has its tag as PATH),
# VALUE the value as read: a pointer as the bare xref, "@@" as "@". Lines keep the file's order.
# Every warning of the parser and of its validation goes to stderr and makes the exit status 1.
use strict;
use warnings;
use Gedcom;

my $file = shift or die "usage: gedcom_readback.pl FILE.ged\n";
my $warnings = 0;
# Two requirements of the grammar the file does not meet on purpose: an ordinance status carries no
# change date (the database has none, and Gramps would take one for the ordinance's own date), and
# a sealing to parents whose parents are not recorded has no family to name.
my @accepted = (qr/: STAT has 0 DATEs - minimum is 1$/, qr/: SLGC has 0 FAMCs - minimum is 1$/);
local $SIG{__WARN__} = sub {
    my $message = join "", @_;
    chomp(my $line = $message);
    return if grep { $line =~ $_ } @accepted;
    $warnings++;
    print STDERR $message;
};

my $ged = Gedcom->new(gedcom_file => $file, grammar_version => "5.5.1")
    or die "$file: Gedcom.pm could not read it\n";
# The structure against the grammar of GEDCOM 5.5.1: a tag where it may not stand, a record or a
# value missing where one is required.
$ged->validate;
binmode STDOUT, ":raw";  # values are the file's bytes (UTF-8): printed as they are

sub walk {
    my ($record, $path, $item) = @_;
    for my $child ($item->items) {
        my $p = $path eq "" ? $child->tag : "$path." . $child->tag;
        my $v = defined $child->value ? $child->value : "";
        $v =~ s/\@\@/\@/g unless $child->pointer;
        print "$record\t$p\t$v\n";
        walk($record, $p, $child);
    }
}

for my $r ($ged->heads, $ged->submitters, $ged->individuals, $ged->families) {
    my $name = $r->tag eq "HEAD" ? "HEAD" : $r->xref;
    my $v = defined $r->value ? $r->value : "";
    print "$name\t", $r->tag, "\t$v\n";
    walk($name, "", $r);
}
exit($warnings ? 1 : 0);
