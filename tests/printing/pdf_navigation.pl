#!/usr/bin/perl
# Reads a PDF's outline and link annotations back from `qpdf --json` (qpdf's own reading of the file)
# and prints one line each:
#   outline <TAB> title <TAB> page <TAB> parent's page (0 at the top) <TAB> depth
#   link <TAB> page <TAB> left bottom right top <TAB> target page, or "file:NAME:page" for another file
#   info <TAB> key <TAB> text
# Pages count from 1. Exits 1 when qpdf fails.
use strict;
use warnings;
use JSON::PP;

my $pdf = shift @ARGV or die "usage: pdf_navigation.pl FILE.pdf\n";
open(my $in, '-|', 'qpdf', '--json', $pdf) or exit 1;
my $json = do { local $/; <$in> };
close($in) or exit 1;
my $doc = JSON::PP->new->utf8->decode($json);
binmode(STDOUT, ':utf8');

my %pageOf;
my $n = 0;
$pageOf{$_->{object}} = ++$n for @{$doc->{pages}};
my $objects = $doc->{qpdf}[1];

sub text { my $s = shift; $s =~ s/^[ub]://; return $s; }
sub value { my $ref = shift; my $o = $objects->{"obj:$ref"}; return $o ? $o->{value} : undef; }

sub walk {
    my ($items, $parent, $depth) = @_;
    for my $item (@$items) {
        my $page = $item->{destpageposfrom1} // 0;
        print "outline\t$item->{title}\t$page\t$parent\t$depth\n";
        walk($item->{kids}, $page, $depth + 1);
    }
}
walk($doc->{outlines}, 0, 0);

for my $page (@{$doc->{pages}}) {
    my $dict = value($page->{object});
    my $annots = $dict->{'/Annots'} // [];
    $annots = value($annots) // [] unless ref $annots;
    for my $ref (@$annots) {
        my $a = ref $ref ? $ref : value($ref);
        next unless $a && ($a->{'/Subtype'} // '') eq '/Link';
        my $target = '?';
        if ($a->{'/Dest'}) {
            $target = $pageOf{$a->{'/Dest'}[0]} // '?';
        } elsif (my $action = $a->{'/A'}) {
            $action = value($action) unless ref $action;
            my $f = $action->{'/F'};
            $f = value($f) unless ref $f || $f =~ /^[ub]:/;
            my $name = ref $f ? text($f->{'/UF'} // $f->{'/F'}) : text($f);
            $target = "file:$name:" . ($action->{'/D'}[0] + 1) if ($action->{'/S'} // '') eq '/GoToR';
        }
        my @r = map { sprintf('%.2f', $_) } @{$a->{'/Rect'}};
        print "link\t$pageOf{$page->{object}}\t@r\t$target\n";
    }
}

my $trailer = $objects->{trailer}{value};
my $info = value($trailer->{'/Info'});
for my $key ('/Title', '/Subject') {
    print "info\t", substr($key, 1), "\t", text($info->{$key}), "\n" if $info && defined $info->{$key};
}
