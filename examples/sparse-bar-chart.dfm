object SparseBarChartForm: TForm
  Width = 560
  Height = 360
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 560
    Height = 360
    BevelOuter = bvNone
    Header.Text = 'Measurements at uneven days'
    Header.Font.Size = 12
    Footer.Visible = False
    RightAxis.Visible = False
    TopAxis.Visible = False
    BottomAxis.Minimum = -1
    BottomAxis.Maximum = 21
    BottomAxis.Options = [aoLabels, aoGrid, aoTitle]
    BottomAxis.Title.Text = 'Day'
    LeftAxis.Minimum = 0
    LeftAxis.Maximum = 90
    LeftAxis.Options = [aoLabels, aoGrid]
    BottomAxis.LabelStyle = lsNumbers
    Legend.Visible = False
  end
  object Readings: TPXSparseBarChart
    Panel = ChartPanel1
    Caption = 'Readings'
    Color = 11829830
    BarSizePct = 80
    Options = [coShowInLegend, coSingleValues, coSelectable, coSelectionColor, coSelectionPen]
    Values = <
      item
        X = 0.0
        Value = 50.0
      end
      item
        X = 1.0
        Value = 59.8
      end
      item
        X = 2.0
        Value = 68.6
      end
      item
        X = 4.0
        Value = 79.2
      end
      item
        X = 5.0
        Value = 79.9
      end
      item
        X = 9.0
        Value = 54.2
      end
      item
        X = 10.0
        Value = 44.3
      end
      item
        X = 11.0
        Value = 35.0
      end
      item
        X = 14.0
        Value = 20.0
      end
      item
        X = 15.0
        Value = 21.2
      end
      item
        X = 16.0
        Value = 25.6
      end
      item
        X = 20.0
        Value = 61.2
      end>
  end
end
